// Two refinements after the tables have absorbed their cells.
//
// A drawing strip cut out of text is a rule only where it separates something: typed regions
// reach past it on both sides across its length. A strip with nothing on one side, or that merely
// follows the edge of the region it lies in, is left over from the cutting and becomes junk,
// unless it is long enough to be a rule of the page in its own right.
//
// Every other region's sub-type then says whether its histograms are held by a few narrow peaks,
// as flat drawings and text are, rather than spread as photographs are.

#include "zoning/final/split/split_drawings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "zoning/classify/histograms/extended_peaks.h"
#include "zoning/classify/histograms/histogram_peaks.h"
#include "zoning/final/common/retyping.h"
#include "zoning/final/split/region_gap.h"

namespace vesparol::zoning {
namespace {

// The sub-type of a drawing made from a piece of text, and the two that histograms give.
constexpr int kPieceCutFromText = 2;
constexpr int kSpreadHistogram = 0;
constexpr int kFewPeaks = 1;

// A typed region reaching past a strip by at most this much, and this much on average, in inches,
// does not flank it on that side.
constexpr double kMostNearReachInches = 0.2;
constexpr double kMostMeanReachInches = 0.1;
// The gap margin is twice this, in inches, and a pixel.
constexpr double kGapMarginInches = 0.02666666666666667;
// A strip along its parent's edge: most points are measured, close to the parent's border.
constexpr double kLeastMeasuredShare = 0.75;
constexpr double kLeastWithinShare = 0.4;
// A strip this many inches long that spans this share of the image is a rule of the page.
constexpr double kLeastPageRuleInches = 1.0;
constexpr double kLeastPageRuleShare = 0.5;
// So is one this long beside text of at least this size, in hundredths of an inch.
constexpr double kLeastTextRuleInches = 2.0;
constexpr int kLeastTextRuleTextSize = 5;

enum Side { kLeft, kRight, kTop, kBottom };
constexpr int kSideCount = 4;

// How the typed regions reach beyond the strip's box on one side.
struct Reach {
  int count = 0;
  int largest = 0;
  std::int64_t sum = 0;

  void Add(int overhang) {
    ++count;
    largest = std::max(largest, overhang);
    sum += overhang;
  }
};
using Reaches = std::array<Reach, kSideCount>;

struct Lengths {
  int unit = 0;
  int nearReach = 0;
  int meanReach = 0;
  int gapMargin = 0;
};

int AtLeastOnePixel(double inches, int unit) { return std::max(1, RoundHalfAway(inches * unit)); }

Lengths LengthsOf(int unit) {
  return {.unit = unit,
          .nearReach = AtLeastOnePixel(kMostNearReachInches, unit),
          .meanReach = AtLeastOnePixel(kMostMeanReachInches, unit),
          .gapMargin = 2 * AtLeastOnePixel(kGapMarginInches, unit) + 1};
}

bool IsStrip(const RegionRecord& region) {
  return region.m_type == RegionClass::DRAWING && region.m_subType == kPieceCutFromText;
}

bool IsTyped(const RegionRecord& region) {
  return !region.m_excluded && region.m_type != RegionClass::JUNK &&
         region.m_type != RegionClass::BACKGROUND && !IsStrip(region);
}

Reaches MeasureReaches(const std::vector<const RegionRecord*>& typed, const Box& strip) {
  Reaches reaches;
  for (const RegionRecord* region : typed) {
    const Box& box = region->m_box;
    if (box.x0 < strip.x0) reaches[kLeft].Add(strip.x0 - box.x0);
    if (box.x1 > strip.x1) reaches[kRight].Add(box.x1 - strip.x1);
    if (box.y0 < strip.y0) reaches[kTop].Add(strip.y0 - box.y0);
    if (box.y1 > strip.y1) reaches[kBottom].Add(box.y1 - strip.y1);
  }
  return reaches;
}

bool IsWide(const Box& box) { return box.Width() >= box.Height(); }

// The sides that lie across the strip's length.
std::array<Side, 2> CrossSides(const Box& box) {
  return IsWide(box) ? std::array{kTop, kBottom} : std::array{kLeft, kRight};
}

bool HasOpenCrossSide(const Reaches& reaches, const Box& box) {
  return std::ranges::any_of(CrossSides(box), [&](Side side) { return reaches[side].count == 0; });
}

// Regions that barely reach past the strip do not flank it.
void DropNearReaches(Reaches& reaches, const Lengths& lengths) {
  for (Reach& reach : reaches) {
    if (reach.count > 0 && reach.largest <= lengths.nearReach &&
        reach.sum / reach.count <= lengths.meanReach)
      reach.count = 0;
  }
}

bool FollowsParentEdge(const ZoningState& state, const RegionRecord& strip,
                       const Lengths& lengths) {
  if (!IsRegionIndex(state, strip.m_parent)) return false;
  const RegionGap gap =
      MeasureRegionGap(state, strip, state.m_regions[strip.m_parent], lengths.gapMargin);
  return gap.measuredShare >= kLeastMeasuredShare && gap.meanDistance <= lengths.gapMargin &&
         gap.withinShare >= kLeastWithinShare;
}

bool IsUnflanked(const ZoningState& state, const std::vector<const RegionRecord*>& typed,
                 const RegionRecord& strip, const Lengths& lengths) {
  Reaches reaches = MeasureReaches(typed, strip.m_box);
  if (HasOpenCrossSide(reaches, strip.m_box)) return true;
  DropNearReaches(reaches, lengths);
  return HasOpenCrossSide(reaches, strip.m_box) && FollowsParentEdge(state, strip, lengths);
}

bool IsRuleOfItsOwn(const ZoningState& state, const RegionRecord& strip, int unit) {
  const bool wide = IsWide(strip.m_box);
  const int length = wide ? strip.m_box.Width() : strip.m_box.Height();
  const int side = wide ? state.Width() : state.Height();
  const double inches = static_cast<double>(length) / unit;
  return (inches >= kLeastPageRuleInches && length >= RoundHalfAway(kLeastPageRuleShare * side)) ||
         (inches >= kLeastTextRuleInches && strip.m_textSize >= kLeastTextRuleTextSize);
}

void JudgeStrips(ZoningState& state) {
  std::vector<const RegionRecord*> typed;
  for (const RegionRecord& region : state.m_regions) {
    if (IsTyped(region)) typed.push_back(&region);
  }
  if (typed.empty()) return;
  const Lengths lengths = LengthsOf(state.Unit());
  for (RegionRecord& region : state.m_regions) {
    if (!IsStrip(region) || !IsUnflanked(state, typed, region, lengths)) continue;
    if (lengths.unit < 1 || IsRuleOfItsOwn(state, region, lengths.unit)) continue;
    RetypeRegion(region, RegionClass::JUNK);
  }
}

// ---- Sub-types from histogram peaks.

// A histogram is held by its peaks from this share on.
constexpr double kPeakHeldShare = 0.8;
// One or two peaks are few; from three on the extended analysis has nothing to add.
constexpr int kLeastManyPeaks = 3;
// The main peaks' share that many peaks need, by their number from three on; none beyond.
constexpr std::array<double, 7> kManyPeaksMainShare{0.825, 0.85, 0.875, 0.9, 0.925, 0.95, 0.975};

// A colour image's region takes the few-peaks sub-type from this total on, when one of its
// histograms scores at least the strong score; below the total it is spread.
constexpr int kLeastColourTotal = 8;
constexpr int kStrongScore = 3;
// A gray region has few peaks from this total, or this gray score, on.
constexpr int kLeastGrayTotal = 3;
constexpr int kLeastGrayScore = 2;

// A histogram that could not be analysed counts as one without peaks.
struct PeakFacts {
  int count = 0;
  double peakShare = 0;
  double mainShare = 0;
};

PeakFacts FactsOf(const std::optional<HistogramPeakSummary>& summary) {
  if (!summary) return {};
  return {summary->validPeakCount, summary->peakShare, summary->mainPeaksShare};
}

int ScorePeaks(const PeakFacts& facts) {
  int score = facts.peakShare >= kPeakHeldShare ? 1 : 0;
  if (facts.count < kLeastManyPeaks) return score + (facts.mainShare >= kPeakHeldShare ? 1 : 0);
  const std::size_t row = facts.count - kLeastManyPeaks;
  if (row < kManyPeaksMainShare.size() && facts.mainShare >= kManyPeaksMainShare[row]) ++score;
  return score;
}

// With few gray peaks, how far the peaks stand out of the histogram counts too.
int ScoreExtended(const std::optional<ExtendedPeakSummary>& extended) {
  if (!extended) return ScorePeaks({});
  return extended->dominanceCount + ScorePeaks(FactsOf(extended->peaks));
}

// The extended analysis holds the plain one, so each histogram is analysed once.
int ScoreHistogram(std::span<const int> histogram, int pixels, bool fewGrayPeaks) {
  if (!fewGrayPeaks) return ScorePeaks(FactsOf(AnalyseHistogramPeaks(histogram, pixels)));
  return ScoreExtended(AnalyseHistogramPeaksExtended(histogram, pixels));
}

std::span<const int> HistogramOf(const RegionRecord& region, std::size_t plane) {
  if (plane >= region.m_histograms.size()) return {};
  return region.m_histograms[plane];
}

// The gray peaks decide whether every plane is scored with the extended analysis, which the
// gray plane then has in hand already.
void SetSubTypeFromPeaks(const ZoningState& state, RegionRecord& region) {
  const int pixels =
      static_cast<int>(std::min<std::int64_t>(region.m_area, std::numeric_limits<int>::max()));
  const std::span<const int> gray = HistogramOf(region, 0);
  const std::optional<ExtendedPeakSummary> grayPeaks = AnalyseHistogramPeaksExtended(gray, pixels);
  const PeakFacts grayFacts = grayPeaks ? FactsOf(grayPeaks->peaks) : PeakFacts{};
  const bool fewGrayPeaks = grayFacts.count < kLeastManyPeaks;
  const int grayScore = fewGrayPeaks ? ScoreExtended(grayPeaks) : ScorePeaks(grayFacts);
  if (!state.IsColour()) {
    const int total = grayScore + region.m_partCount;
    region.m_subType =
        total >= kLeastGrayTotal || grayScore >= kLeastGrayScore ? kFewPeaks : kSpreadHistogram;
    return;
  }
  std::array<int, 4> scores{grayScore};
  for (std::size_t plane = 1; plane < scores.size(); ++plane)
    scores[plane] = ScoreHistogram(HistogramOf(region, plane), pixels, fewGrayPeaks);
  const int total = scores[0] + scores[1] + scores[2] + scores[3] + region.m_partCount;
  if (total < kLeastColourTotal) {
    region.m_subType = kSpreadHistogram;
  } else if (std::ranges::any_of(scores, [](int score) { return score >= kStrongScore; })) {
    region.m_subType = kFewPeaks;
  }
}

void SetSubTypes(ZoningState& state) {
  if (!state.IsGrayOrColour()) return;
  for (RegionRecord& region : state.m_regions) {
    if (region.m_subType == kPieceCutFromText) continue;
    // An outline that crosses no row of the image has no pixels to count. Such a region keeps
    // its sub-type, and the pass goes on with the others rather than giving up the page.
    if (!region.HasHistograms() && region.BuildRunsAndHistograms(state.Planes()) == ZS_FAILED)
      continue;
    SetSubTypeFromPeaks(state, region);
  }
}

}  // namespace

ZoningStatus RefineSplitDrawings(ZoningState& state) {
  if (state.m_regions.empty()) return ZS_OK;
  JudgeStrips(state);
  SetSubTypes(state);
  return ZS_OK;
}

}  // namespace vesparol::zoning
