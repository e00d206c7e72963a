// Text-born regions that stand tall for their lines. The grouping of the second stage joins
// whatever reads like text, and so now and then a picture, a drawing, a table or handwriting.
// Five classes collect votes, and the region gains one unit spread over them:
//
// - Few narrow gray peaks that hold most of the pixels mean flat ink on paper, not a photograph:
//   every vote grows with them.
// - Pixels far from the region's own level mean marks drawn on it: junk and drawing gain.
// - A region that lies well inside its parent, in a sparse or ragged shape, is more likely drawn
//   than printed, and long ink runs for the text size are rules and strokes rather than script:
//   they cut the handwriting vote.
//
// The run measure of a region's off-level ink is kept here, since the geometry scoring asks for
// it too.

#include "zoning/classify/text/text_derived.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_lines.h"
#include "regiontoolkit/rounding.h"
#include "zoning/classify/common/background_band.h"
#include "zoning/classify/histograms/histogram_peaks.h"
#include "zoning/classify/histograms/histogram_votes.h"
#include "zoning/classify/histograms/level_components.h"
#include "zoning/core/class_scores.h"
#include "zoning/core/level_ink.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// A ratio of run lengths may come out of a division by zero; IEEE arithmetic makes it infinite
// (or NaN for 0 / 0, which no comparison passes) rather than undefined.
static_assert(std::numeric_limits<double>::is_iec559);

constexpr int kHundredths = 100;
constexpr double kLeastMeanRun = 1e-6;

// Extent across the lines above which a text region of one part, or of two, is tall.
constexpr double kOnePartExtentUnits = 1.0;
constexpr double kTwoPartsExtentUnits = 1.5;
constexpr double kExtentRounding = 0.5;

// The five votes.
struct Votes {
  double junk = 0;
  double drawing = 0;
  double handwriting = 0;
  double cartoon = 0;
  double table = 0;

  void AddToEach(double amount) {
    junk += amount;
    drawing += amount;
    handwriting += amount;
    cartoon += amount;
    table += amount;
  }
};

// ---- Histogram peaks: the first row that both shares reach gives every vote its amount.

struct PeakRow {
  double leastPeakShare;
  double leastMainPeaksShare;
  double votes;
};
constexpr double kAny = -std::numeric_limits<double>::infinity();
constexpr PeakRow kPeakVotes[] = {
    {0.85, 0.85, 6}, {0.85, 0.8, 5}, {0.85, 0.75, 4}, {0.8, 0.8, 5},   {0.8, 0.75, 4},
    {0.75, 0.75, 4}, {0.7, kAny, 3}, {0.6, kAny, 2},  {kAny, kAny, 1},
};

struct PeakShares {
  double peak = 0;       // Of the valid peaks' windows.
  double mainPeaks = 0;  // Of the two largest.
};

PeakShares MeasurePeaks(const RegionRecord& region) {
  const std::span<const int> gray = GrayHistogram(region);
  if (gray.empty()) return {};
  const std::optional<HistogramPeakSummary> summary =
      AnalyseHistogramPeaks(gray, RegionPixelCount(region));
  if (!summary) return {};
  return {summary->peakShare, summary->mainPeaksShare};
}

double PeakVotes(const PeakShares& shares) {
  for (const PeakRow& row : kPeakVotes) {
    if (shares.peak >= row.leastPeakShare && shares.mainPeaks >= row.leastMainPeaksShare) {
      return row.votes;
    }
  }
  return 0;
}

// ---- Gray bands of the levels.

double ShareOfArea(std::int64_t count, std::int64_t area) {
  return area < 1 ? 0 : static_cast<double>(count) / area;
}

// The pixels off the region's own level: 0.8, 0.9 and 0.95 of them each add a junk and a
// drawing vote.
constexpr double kOffLevelSteps[] = {0.8, 0.9, 0.95};

// When the own band and the largest other band hold more than the main peaks, the peaks are
// taken to be two levels of ink and paper: well-marked peaks add to every vote.
constexpr double kStrongMainPeaks = 0.85;
constexpr double kClearMainPeaks = 0.8;
constexpr double kStrongBandVotes = 2;
constexpr double kClearBandVotes = 1;

void AddLevelVotes(const ZoningState& state, const RegionRecord& region, double mainPeaks,
                   Votes& votes) {
  const std::span<const int> gray = GrayHistogram(region);
  const Range own = GrayBandOfLevel(state, region.m_level);
  const double ownShare = ShareOfArea(CountInBand(gray, own), region.m_area);
  for (const double step : kOffLevelSteps) {
    if (1 - ownShare >= step) {
      votes.junk += 1;
      votes.drawing += 1;
    }
  }
  std::int64_t largest = 0;
  for (int band = 1; band <= state.m_levelCount + 1; ++band) {
    const Range other = GrayBandOfLevel(state, band);
    if (other.start == own.start || other.end == own.end) continue;
    largest = std::max(largest, CountInBand(gray, other));
  }
  if (ownShare + ShareOfArea(largest, region.m_area) > mainPeaks) {
    if (mainPeaks > kStrongMainPeaks) {
      votes.AddToEach(kStrongBandVotes);
    } else if (mainPeaks > kClearMainPeaks) {
      votes.AddToEach(kClearBandVotes);
    }
  }
}

// ---- Shape and place in the parent.

enum Containment { kOutside = 0, kInsideShrunk = 1, kInside = 2, kInsideWithMargin = 3 };

Containment ContainmentInParent(const ZoningState& state, const RegionRecord& region,
                                const RegionRecord& parent) {
  const int dilation = state.m_dilationSteps;
  const Box& box = region.m_box;
  const Box grown = Grown(box, dilation, dilation);
  const Box shrunk = Grown(box, -dilation, -dilation);
  if (BoxInsideBox(grown, state.ImageSize().Bounds()) &&
      RectangleInsidePolygon(grown, parent.m_outline)) {
    return kInsideWithMargin;
  }
  if (RectangleInsidePolygon(box, parent.m_outline)) return kInside;
  if (!shrunk.IsEmpty() && RectangleInsidePolygon(shrunk, parent.m_outline)) return kInsideShrunk;
  return kOutside;
}

constexpr double kSquareishSides = 0.5;  // Shorter over longer side above it.
constexpr double kSquareishVotes = 2;
constexpr double kElongatedVotes = 1;
constexpr double kEmptinessStep = 0.1;  // One vote for each tenth of the box left empty.

// Votes for the part of the box the region leaves empty; 0 for an empty box.
double EmptinessVotes(const RegionRecord& region) {
  const Box& box = region.m_box;
  if (box.IsEmpty()) return 0;
  const double fill = static_cast<double>(region.m_area) / box.Area();
  return Truncate((1 - fill) / kEmptinessStep);
}

void AddContainmentVotes(const ZoningState& state, const RegionRecord& region, double squareInches,
                         Votes& votes) {
  if (region.m_parent < 0 || region.m_parent >= std::ssize(state.m_regions)) return;
  const Containment containment =
      ContainmentInParent(state, region, state.m_regions[region.m_parent]);
  if (containment == kOutside) return;
  const Box& box = region.m_box;
  const double sizeVotes = 1.0 + RoundHalfAway(squareInches);
  const int shorter = std::min(box.Width(), box.Height());
  const int longer = std::max(box.Width(), box.Height());
  const double shapeVotes = longer > 0 && static_cast<double>(shorter) / longer > kSquareishSides
                                ? kSquareishVotes
                                : kElongatedVotes;
  const double placeVotes = static_cast<double>(containment) + shapeVotes;
  votes.handwriting += placeVotes;
  votes.drawing += placeVotes + sizeVotes;
  votes.cartoon += placeVotes + sizeVotes;
  votes.table += placeVotes + sizeVotes;
  const double emptiness = EmptinessVotes(region);
  votes.drawing += emptiness;
  votes.handwriting += emptiness;
}

void AddOutlineVotes(const RegionRecord& region, Votes& votes) {
  if (std::ssize(region.m_outline) > kRectangleVertexCount) {
    votes.junk += 1;
    votes.drawing += 1;
    votes.handwriting += 1;
  }
  const double emptiness = EmptinessVotes(region);
  votes.drawing += emptiness;
  votes.handwriting += emptiness;
}

// ---- Ink runs: long for the text size are strokes and rules, not script.

struct RunDamping {
  double above;
  double divisor;
};
constexpr RunDamping kRunDamping[] = {{20, 3}, {10, 2}, {5, 1.5}};

// The longest run in text heights, or in twice the mean run without a text size. A text height
// that rounds to 0 makes the ratio infinite.
double LongestRunRatio(const RegionRecord& region, const LevelMaskRuns& runs, int unit) {
  if (runs.meanRun < kLeastMeanRun) return 0;
  if (region.m_textSize > 0) {
    const int textHeight =
        RoundHalfAway(static_cast<double>(region.m_textSize) * unit / kHundredths);
    return static_cast<double>(runs.longestRun) / static_cast<double>(textHeight);
  }
  return runs.longestRun / (2 * runs.meanRun);
}

void DampHandwriting(double ratio, Votes& votes) {
  for (const RunDamping& row : kRunDamping) {
    if (ratio > row.above) {
      votes.handwriting /= row.divisor;
      return;
    }
  }
}

// ---- The region.

struct Limits {
  int unit = 0;
  int onePartExtent = 1;
  int twoPartsExtent = 1;
};

bool IsTallTextRegion(const RegionRecord& region, const Limits& limits) {
  if (region.m_partCount > 2 || !region.m_fromText || region.m_isBackgroundLevel) return false;
  const Box& box = region.m_box;
  const int along = LinesAlongRows(region.m_orientation) ? box.Width() : box.Height();
  const int across = along < 1 ? 0 : RoundHalfAway(static_cast<double>(box.Area()) / along);
  if (region.m_partCount <= 1) return across > limits.onePartExtent;
  return across > limits.twoPartsExtent;
}

void AddIncrements(RegionRecord& region, const Votes& votes) {
  const double sum = votes.junk + votes.drawing + votes.handwriting + votes.cartoon + votes.table;
  std::array<double, kClassCount> increments{};
  increments[static_cast<int>(RegionClass::JUNK)] = votes.junk / sum;
  increments[static_cast<int>(RegionClass::DRAWING)] = votes.drawing / sum;
  increments[static_cast<int>(RegionClass::HANDWRITING)] = votes.handwriting / sum;
  increments[static_cast<int>(RegionClass::CARTOON)] = votes.cartoon / sum;
  increments[static_cast<int>(RegionClass::TABLE)] = votes.table / sum;
  NormalizeClassScores(increments);
  for (int k = 0; k < kClassCount; ++k) region.m_scores.byClass[k] += increments[k];
}

ZoningStatus ScoreTallTextRegion(ZoningState& state, int i, const Limits& limits) {
  RegionRecord& region = state.m_regions[i];
  if (!region.HasHistograms()) {
    state.m_status = region.BuildRunsAndHistograms(state.Planes());
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
  }
  const double squareInches =
      static_cast<double>(region.m_area) / (static_cast<double>(limits.unit) * limits.unit);
  const PeakShares peaks = MeasurePeaks(region);
  Votes votes;
  votes.AddToEach(PeakVotes(peaks));
  AddLevelVotes(state, region, peaks.mainPeaks, votes);
  AddContainmentVotes(state, region, squareInches, votes);
  AddOutlineVotes(region, votes);
  DampHandwriting(LongestRunRatio(region, RenderRegionLevelMask(state, i), limits.unit), votes);
  AddIncrements(region, votes);
  return ZS_OK;
}

bool CanBand(const ZoningState& state) {
  return state.IsGrayOrColour() && state.m_levelCount >= 2 &&
         std::ssize(state.m_levelThresholds) >= state.m_levelCount;
}

// ---- Runs of the level mask.

void AddRunsOfLine(MapLine line, LevelMaskRuns& runs, std::int64_t& total) {
  ForEachRunOf(line, kLabelForeground, [&](Range run) {
    runs.longestRun = std::max(runs.longestRun, run.Length());
    ++runs.runCount;
    total += run.Length();
  });
}

}  // namespace

LevelMaskRuns RenderRegionLevelMask(const ZoningState& state, int i) {
  const RegionRecord& region = state.m_regions[i];
  if (!CanMeasureInk(state, region)) return {};
  Window mask = OwnLevelInkWindow(state, region);
  LevelMaskRuns runs;
  std::int64_t total = 0;
  for (const Axis axis : {Axis::kRows, Axis::kColumns}) {
    ForEachLine(mask, axis, mask.Bounds(), [&](MapLine line) { AddRunsOfLine(line, runs, total); });
  }
  runs.meanRun = runs.runCount == 0 ? 0 : static_cast<double>(total) / runs.runCount;
  return runs;
}

ZoningStatus ScoreTextDerivedRegions(ZoningState& state) {
  if (!CanBand(state)) return ZS_OK;
  Limits limits;
  limits.unit = state.Unit();
  limits.onePartExtent =
      std::max(RoundHalfAway(limits.unit * kOnePartExtentUnits + kExtentRounding), 1);
  limits.twoPartsExtent =
      std::max(RoundHalfAway(limits.unit * kTwoPartsExtentUnits + kExtentRounding), 1);
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (!IsTallTextRegion(state.m_regions[i], limits)) continue;
    if (ScoreTallTextRegion(state, i, limits) == ZS_FAILED) return ZS_FAILED;
  }
  state.m_status = ScoreLevelComponents(state);
  return state.m_status == ZS_FAILED ? ZS_FAILED : ZS_OK;
}

}  // namespace vesparol::zoning
