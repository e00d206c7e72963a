// Text-line evidence. Lines of print are even in height, hold a middling share of ink in short
// runs that alternate quickly along the line, and fill their region from side to side; drawings
// and handwriting break each of these habits in their own way. A region is judged by how many
// lines it has:
//
// - none: by how far its gray values stray from its own level, the one mark left to tell a speck
//   of paper from a drawing;
// - one or two: by four votes, for text, drawing, handwriting and equations, gathered from tables
//   keyed by ink share, run lengths and the density of ink edges, then shared out;
// - three or more: by the spread of their heights, which print keeps small. One or two odd lines
//   among even ones (a heading, a formula) are discounted as outliers.
//
// Lines that cover little of a tall region, with text around it, lend the other classes weight.

#include "zoning/classify/text/text_line_evidence.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "zoning/classify/common/background_band.h"
#include "zoning/classify/text/text_line_votes.h"
#include "zoning/core/class_scores.h"

namespace vesparol::zoning {
namespace {

using Evidence = std::array<double, kClassCount>;

double& At(Evidence& evidence, RegionClass type) { return evidence[static_cast<int>(type)]; }

constexpr double kLeastDivisor = 1e-6;
constexpr double kLeastMeanHeight = 1e-6;
constexpr int kHundredths = 100;

// ---- Lines of even height.

constexpr double kEvenSpread = 0.27;

// ---- No lines: the gray spread around the region's own level.

constexpr int kGrayLevels = 256;
constexpr double kStrayDivisor = 128;
constexpr double kStraySquareInches = 8.0 / 5625.0;

// ---- One and two lines: the votes shared out.

constexpr double kFallbackVote = 0.225;
constexpr double kOtherClassesVote = 1.0 / 60;
constexpr int kSmallTextSize = 6;  // Hundredths of an inch; tiny text below it.

// ---- Two lines.

constexpr int kTallPairTextSize = 24;  // Hundredths of an inch; above it.
constexpr double kTallPairVote = 0.1;
constexpr double kPairText = 1.0 / 2;
constexpr double kEvenRestShares = 10;

// ---- Three lines or more.

constexpr int kOutlierLeastSize = 6;      // Hundredths of an inch.
constexpr int kOutlierMostSize = 18;      // Hundredths of an inch.
constexpr double kOutlierTallest = 3.46;  // Times the other lines' height.
constexpr double kOutlierSlack = 1e-6;
constexpr double kTinyTextDrawing = 6;
constexpr double kTinyTextDivisor = 13;
constexpr double kTinyTextRestShares = 12;
constexpr double kManyLinesRestShares = 9;
constexpr double kUnevenDeviation = 0.4;
constexpr double kUnevenRestShares = 10;
constexpr double kUnevenFloorVote = 0.1;
constexpr double kOutlierEquationFactor = 2.1;

// Shares of the rest, in rest units: what each other class gets when the rest is split evenly.
constexpr double kPhotoShare = 1.1;
constexpr double kJunkShare = 0.9;
constexpr double kDrawingShare = 2;
constexpr double kTableShare = 2;

// ---- Coverage.

constexpr double kUnevenCoverageFactor = 4;
constexpr double kEvenCoveragePerLine = 0.27;
constexpr double kEvenCoverageBase = 3.46;
constexpr double kTextLead = 1e-6;

// ---- Measures of the region.

double Ratio(double part, double whole) { return whole > 0 ? part / whole : 0.0; }

double HeightSpread(int maxHeight, int minHeight) {
  if (maxHeight <= 0 || minHeight <= 0) return 0;
  return static_cast<double>(maxHeight) / minHeight - 1;
}

LineFeatures MeasureFeatures(const ZoningState& state, const RegionRecord& region,
                             const TextLineMeasures& lines) {
  LineFeatures features;
  features.lines = lines;
  features.lines.lineCount = std::max(lines.lineCount, 0);
  features.unit = std::max(state.Unit(), 1);
  features.horizontal = LinesAlongRows(region.m_orientation);
  features.width = region.m_box.Width();
  features.height = region.m_box.Height();
  features.size =
      static_cast<double>(region.m_area) / (static_cast<double>(features.unit) * features.unit);
  const std::int64_t boxArea = std::int64_t{features.width} * features.height;
  features.boxFill = boxArea <= 0 ? 1.0 : static_cast<double>(region.m_area) / boxArea;
  features.along = features.horizontal ? features.width : features.height;
  features.aspect = features.horizontal ? Ratio(features.width, features.height)
                                        : Ratio(features.height, features.width);
  features.spread = HeightSpread(lines.maxHeight, lines.minHeight);
  if (lines.meanHeight >= kLeastMeanHeight) {
    features.longest = lines.longestRun / lines.meanHeight;
    features.meanRun = lines.meanRun / lines.meanHeight;
  }
  features.textSize = region.m_textSize;
  return features;
}

void RecordTextSize(RegionRecord& region, const TextLineMeasures& lines, int lineCount, int unit) {
  if (lineCount == 0) {
    region.m_textSize = 0;
  } else if (region.m_textSize == kNoTextSize) {
    region.m_textSize = RoundHalfAway(lines.meanHeight * kHundredths / unit);
  }
}

// ---- No lines.

// How far, summed over the pixels, the gray values lie outside the band.
double StrayWeight(const RegionRecord& region, Range band) {
  if (!region.HasHistograms()) return 0;
  const LevelCounts& gray = region.m_histograms.front();
  double weight = 0;
  for (int b = 0; b < band.start; ++b) weight += static_cast<double>(gray[b]) * (band.start - b);
  for (int b = std::max(band.end, 0); b < kGrayLevels; ++b) {
    weight += static_cast<double>(gray[b]) * (b + 1 - band.end);
  }
  return weight;
}

// The classes that share what the no-line rules leave over.
constexpr std::array kSharingClasses{
    RegionClass::TEXT,  RegionClass::PHOTO,           RegionClass::CARTOON,   RegionClass::TABLE,
    RegionClass::GRAPH, RegionClass::BUSINESSGRAPHIC, RegionClass::BACKGROUND};

// What the no-line rules give JUNK and each of DRAWING, HANDWRITING and EQUATION, and what they
// leave to be shared equally by the sharing classes, and by JUNK when it takes part.
struct StrayRule {
  double junk;
  double drawingHandwritingEquation;
  double rest;
  bool junkShares;
};
constexpr StrayRule kPaperSpeck{0.2, 0.1, 0.5, false};  // Within the stray limit.
constexpr StrayRule kFaintMarks{0.1, 0.1, 0.6, false};  // Within twice the limit.
constexpr StrayRule kDrawnMarks{0.0, 0.2, 0.4, true};   // Beyond.

Evidence StrayEvidence(const ZoningState& state, const RegionRecord& region, int unit) {
  const int stray =
      RoundHalfAway(StrayWeight(region, OwnLevelBand(state, region.m_level)) / kStrayDivisor);
  const int limit = std::max(RoundHalfAway(unit * kStraySquareInches * unit), 0);
  const StrayRule& rule = stray <= limit       ? kPaperSpeck
                          : stray <= 2 * limit ? kFaintMarks
                                               : kDrawnMarks;
  Evidence evidence{};
  for (RegionClass type : {RegionClass::DRAWING, RegionClass::HANDWRITING, RegionClass::EQUATION})
    At(evidence, type) = rule.drawingHandwritingEquation;
  const double sharers = std::ssize(kSharingClasses) + (rule.junkShares ? 1 : 0);
  for (RegionClass type : kSharingClasses) At(evidence, type) = rule.rest / sharers;
  At(evidence, RegionClass::JUNK) = rule.junkShares ? rule.rest / sharers : rule.junk;
  return evidence;
}

Evidence FromVotes(LineVotes votes) {
  const double sum = votes.text + votes.drawing + votes.handwriting + votes.equation;
  if (sum >= kLeastDivisor) {
    votes = {votes.text / sum, votes.drawing / sum, votes.handwriting / sum, votes.equation / sum};
  } else {
    votes = {kFallbackVote, kFallbackVote, kFallbackVote, kFallbackVote};
  }
  Evidence evidence{};
  for (RegionClass type : {RegionClass::PHOTO, RegionClass::JUNK, RegionClass::CARTOON,
                           RegionClass::TABLE, RegionClass::GRAPH, RegionClass::BUSINESSGRAPHIC}) {
    At(evidence, type) = kOtherClassesVote;
  }
  At(evidence, RegionClass::TEXT) = votes.text;
  At(evidence, RegionClass::DRAWING) = votes.drawing;
  At(evidence, RegionClass::HANDWRITING) = votes.handwriting;
  At(evidence, RegionClass::EQUATION) = votes.equation;
  return evidence;
}

// ---- Text with a lead: the rest goes to the other classes in rest units.

// Photo and background get nothing: even lines are no photograph.
Evidence EvenTextEvidence(double text) {
  const double restUnit = (1 - text) / kManyLinesRestShares;
  Evidence evidence{};
  evidence.fill(restUnit);
  At(evidence, RegionClass::TEXT) = text;
  At(evidence, RegionClass::DRAWING) = kDrawingShare * restUnit;
  At(evidence, RegionClass::PHOTO) = 0;
  At(evidence, RegionClass::BACKGROUND) = 0;
  return evidence;
}

// Photo and junk get a little more and a little less than a rest unit, drawing twice it.
Evidence TextLeadEvidence(double text, double restUnit) {
  Evidence evidence{};
  evidence.fill(restUnit);
  At(evidence, RegionClass::TEXT) = text;
  At(evidence, RegionClass::PHOTO) = kPhotoShare * restUnit;
  At(evidence, RegionClass::JUNK) = kJunkShare * restUnit;
  At(evidence, RegionClass::DRAWING) = kDrawingShare * restUnit;
  At(evidence, RegionClass::BACKGROUND) = 0;
  return evidence;
}

bool IsTallPair(const LineFeatures& features) {
  const bool acrossLonger =
      features.horizontal ? features.width < features.height : features.height < features.width;
  return features.textSize > kTallPairTextSize && acrossLonger;
}

Evidence TwoLinesEvidence(const LineFeatures& features) {
  if (features.spread > kEvenSpread) return FromVotes(TwoUnevenLinesVotes(features));
  if (!IsTallPair(features)) return TextLeadEvidence(kPairText, (1 - kPairText) / kEvenRestShares);
  Evidence evidence{};
  evidence.fill(kTallPairVote);
  At(evidence, RegionClass::BACKGROUND) = 0;
  return evidence;
}

// One or two odd lines among even ones: the spread of the others against the odd pair, when the
// others are of text size and the tallest is not far above them.
struct Outliers {
  bool found = false;
  double spread = 0;
};

Outliers FindOutlierLines(const ZoningState& state, const LineFeatures& features) {
  const TextLineMeasures& lines = features.lines;
  const double oddPair = static_cast<double>(lines.maxHeight + lines.minHeight);
  const double oddMean = oddPair / 2;
  const double othersMean = (lines.lineCount * lines.meanHeight - oddPair) / (lines.lineCount - 2);
  const Resolution dpi = state.m_resolution;
  const int othersSize = dpi.x < 1 || dpi.y < 1
                             ? 0
                             : RoundHalfAway(othersMean / ((dpi.x + dpi.y) / 2.0) * kHundredths);
  if (othersSize < kOutlierLeastSize || othersSize > kOutlierMostSize ||
      lines.maxHeight > (othersMean + kOutlierSlack) * kOutlierTallest) {
    return {};
  }
  Outliers outliers{true, features.spread};
  if (oddMean > othersMean || oddMean <= kLeastDivisor) {
    if (othersMean > kLeastDivisor) outliers.spread = (oddMean - othersMean) / othersMean;
  } else {
    outliers.spread = (othersMean - oddMean) / oddMean;
  }
  return outliers;
}

Evidence TinyEvenTextEvidence(int textSize) {
  const double drawing = kTinyTextDrawing / (kTinyTextDivisor * textSize);
  const double restUnit = (1 - drawing) / kTinyTextRestShares;
  Evidence evidence{};
  evidence.fill(restUnit);
  At(evidence, RegionClass::DRAWING) = drawing;
  At(evidence, RegionClass::TABLE) = kTableShare * restUnit;
  At(evidence, RegionClass::EQUATION) = kTableShare * restUnit;
  return evidence;
}

Evidence UnevenLinesEvidence(const LineFeatures& features, double spread) {
  const int lineCount = features.lines.lineCount;
  const double text = (1 - spread) * (1 - 1.0 / lineCount);
  const double deviation =
      features.lines.minHeight <= 0
          ? 0
          : (features.lines.meanHeight / features.lines.minHeight - 1) / std::sqrt(lineCount);
  if (deviation <= kUnevenDeviation) return EvenTextEvidence(1 - 1.0 / lineCount);
  double lead = text;
  double restUnit = (1 - lead) / kUnevenRestShares;
  if (restUnit > lead) lead = restUnit = kUnevenFloorVote;
  return TextLeadEvidence(lead, restUnit);
}

Evidence ManyLinesEvidence(const ZoningState& state, const LineFeatures& features) {
  Outliers outliers;
  if (features.spread > kEvenSpread) outliers = FindOutlierLines(state, features);
  const double spread = outliers.found ? outliers.spread : features.spread;
  if (spread <= kEvenSpread) {
    if (features.textSize > 0 && features.textSize < kSmallTextSize)
      return TinyEvenTextEvidence(features.textSize);
    return EvenTextEvidence(1 - 1.0 / features.lines.lineCount);
  }
  Evidence evidence = UnevenLinesEvidence(features, spread);
  if (outliers.found) At(evidence, RegionClass::EQUATION) *= kOutlierEquationFactor;
  return evidence;
}

// ---- Coverage.

// The text regions over the region's box, and a container's children, as area.
std::int64_t NearbyTextArea(const ZoningState& state, int i) {
  const RegionRecord& region = state.m_regions[i];
  std::int64_t area = 0;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& other = state.m_regions[j];
    if (j == i) continue;
    if (other.m_fromText && BoxesOverlap(other.m_box, region.m_box)) area += other.m_area;
    if (region.m_isContainer && other.m_parent == i) area += other.m_area;
  }
  return area;
}

// How much the lines fill the region across them, enlarged by text nearby; below 1 the lines
// cover too little to stand for the whole region.
double LineCoverage(const ZoningState& state, const LineFeatures& features, int i) {
  const RegionRecord& region = state.m_regions[i];
  const int across = features.horizontal ? features.height : features.width;
  const double covered = features.width <= 0 || features.height <= 0
                             ? 0
                             : features.lines.lineCount * features.lines.meanHeight / across;
  double coverage = std::max(kUnevenCoverageFactor * covered, kLeastDivisor);
  if (HeightSpread(features.lines.maxHeight, features.lines.minHeight) <= kEvenSpread) {
    coverage =
        std::max((features.lines.lineCount * kEvenCoveragePerLine + kEvenCoverageBase) * covered,
                 kLeastDivisor);
  }
  const std::int64_t nearby = NearbyTextArea(state, i);
  if (nearby > 0 && region.m_area > 0) {
    coverage = coverage * static_cast<double>(nearby + region.m_area) / region.m_area;
  }
  return coverage;
}

void DampByCoverage(Evidence& evidence, double coverage) {
  if (coverage >= 1) return;
  const double text = At(evidence, RegionClass::TEXT);
  for (RegionClass type : {RegionClass::JUNK, RegionClass::PHOTO, RegionClass::BUSINESSGRAPHIC})
    At(evidence, type) = text;
  for (RegionClass type : {RegionClass::TABLE, RegionClass::EQUATION})
    At(evidence, type) = text / coverage;
  for (RegionClass type :
       {RegionClass::DRAWING, RegionClass::HANDWRITING, RegionClass::CARTOON, RegionClass::GRAPH}) {
    At(evidence, type) = text / (coverage * coverage);
  }
}

bool TextLeads(const Evidence& evidence) {
  const double text = evidence[static_cast<int>(RegionClass::TEXT)];
  for (int k = 0; k < kClassCount; ++k) {
    if (k != static_cast<int>(RegionClass::TEXT) && !(evidence[k] < text + kTextLead)) {
      return false;
    }
  }
  return true;
}

}  // namespace

ZoningStatus ScoreTextLineFeatures(ZoningState& state, const TextLineMeasures& lines, int i) {
  RegionRecord& region = state.m_regions[i];
  const int lineCount = std::max(lines.lineCount, 0);
  RecordTextSize(region, lines, lineCount, std::max(state.Unit(), 1));
  if (lineCount == 0 && !region.HasHistograms()) {
    const ZoningStatus status = region.BuildRunsAndHistograms(state.Planes());
    state.m_status = status;
    if (status == ZS_FAILED) return status;
  }
  const LineFeatures features = MeasureFeatures(state, region, lines);
  Evidence evidence = lineCount == 0   ? StrayEvidence(state, region, features.unit)
                      : lineCount == 1 ? FromVotes(OneLineVotes(features))
                      : lineCount == 2 ? TwoLinesEvidence(features)
                                       : ManyLinesEvidence(state, features);
  if (lineCount >= 2) DampByCoverage(evidence, LineCoverage(state, features, i));
  if (TextLeads(evidence)) {
    region.m_partCount = lineCount;
    At(evidence, RegionClass::TEXT) += kTextLead;
  }
  At(evidence, RegionClass::JUNK) -= kTextLead;
  NormalizeClassScores(evidence);
  for (int k = 0; k < kClassCount; ++k) region.m_scores.byClass[k] += evidence[k];
  return ZS_OK;
}

}  // namespace vesparol::zoning
