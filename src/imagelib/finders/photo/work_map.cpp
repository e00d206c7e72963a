// The page threshold is made for ink on paper. On a bed it can miss pale prints altogether, so it
// is raised until some of the image is dark. How far apart two marks may be and still belong
// together is then read from the map itself: thin strokes with wide gaps call for more bridging
// than solid areas do.

#include "imagelib/finders/photo/work_map.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

#include "imagelib/core/ink_map.h"
#include "imagelib/core/threshold.h"
#include "regiontoolkit/border_bands.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

// Of the image's pixels.
constexpr double kLeastDarkShare = 0.03;
constexpr double kMostDarkShare = 0.15;

constexpr double kShortRunInchesPerAxis = 0.05;  // So a short run is at most 0.1 inch.

// In runs squared for each pixel of ink, with the runs of rows and columns averaged.
constexpr double kSparseRunDensity = 1000.0;
constexpr double kBusyRunDensity = 4000.0;
constexpr double kDensityFactor = 2.0;  // Halves the limit of a sparse map, doubles a busy one's.

// The gap limit starts at a share of a short run, grows with the room that gaps leave beside
// strokes and with strokes thinner than a share of a short run, and stays within another share.
constexpr double kBaseLimitsPerShortRun = 4.0;
constexpr double kWideGapWeight = 2.0;
constexpr double kThinStrokeWeight = 0.5;
constexpr double kThinStrokesPerShortRun = 2.0;
constexpr int kLongestLimitsPerShortRun = 2;

// The runs of one label, in rows and columns together.
class RunTally {
 public:
  explicit RunTally(int longestShortRun) : m_longestShortRun(longestShortRun) {}

  void Add(int length) {
    ++m_runs;
    m_length += length;
    if (length > m_longestShortRun) return;
    ++m_shortRuns;
    m_shortLength += length;
  }

  double MeanShortLength() const { return Share(m_shortLength, m_shortRuns); }

  double Density() const {
    const std::int64_t pixels = m_length / 2;  // Each lies in a row and in a column.
    return Share(m_runs * m_runs, 4 * pixels);
  }

 private:
  int m_longestShortRun;
  std::int64_t m_runs = 0;
  std::int64_t m_length = 0;
  std::int64_t m_shortRuns = 0;
  std::int64_t m_shortLength = 0;
};

struct RunTallies {
  RunTally ink;
  RunTally gaps;

  void Add(Label label, int length) {
    if (label == kLabelForeground) ink.Add(length);
    if (label == kLabelBackground) gaps.Add(length);
  }
};

void TallyRowRuns(RunTallies& tallies, const LabelMap& map) {
  for (int y = 0; y < map.Height(); ++y) {
    const std::span row = map.Row(y);
    for (auto start = row.begin(); start != row.end();) {
      const Label label = *start;
      const auto end = std::find_if(start, row.end(), [=](Label next) { return next != label; });
      tallies.Add(label, static_cast<int>(end - start));
      start = end;
    }
  }
}

// All columns advance together, which reads the map in the order in which it is stored.
void TallyColumnRuns(RunTallies& tallies, const LabelMap& map) {
  std::vector<int> runTops(map.Width());
  for (int y = 1; y <= map.Height(); ++y) {
    const bool isPastBottom = y == map.Height();
    const std::span above = map.Row(y - 1);
    const std::span row = isPastBottom ? above : map.Row(y);
    for (int x = 0; x < std::ssize(row); ++x) {
      if (row[x] == above[x] && !isPastBottom) continue;
      tallies.Add(above[x], y - runTops[x]);
      runTops[x] = y;
    }
  }
}

}  // namespace

WorkMapEdits BuildWorkMap(VardenmorContext& context) {
  ComputeBackgroundThreshold(context);
  std::uint8_t& threshold = context.m_thresholds[0];
  threshold = static_cast<std::uint8_t>(MoveThresholdToValley(*context.m_histogram, threshold));
  BuildLabelMap(context);

  WorkMapEdits edits{.borderBands = context.m_workMap};
  RemoveBorderBands(context.m_workMap, context.m_dpi);
  ClearWhereMaskHolds(edits.borderBands, context.m_workMap, kLabelForeground);

  edits.gapLimit = MeasureRunStatistics(context.m_workMap, context.m_resolution);
  if (edits.gapLimit > 0) CloseShortGaps(context.m_workMap, edits.gapLimit, edits.gapLimit);
  return edits;
}

int MoveThresholdToValley(const LevelCounts& histogram, int threshold) {
  LevelCounts upTo;
  std::partial_sum(histogram.begin(), histogram.end(), upTo.begin());
  const int total = upTo.back();
  const int dark = threshold > 0 ? upTo[threshold - 1] : 0;
  if (total == 0 || Share(dark, total) >= kLeastDarkShare) return threshold;

  const auto levelReaching = [&](double share, int from) {
    const int count = RoundHalfAway(total * share);
    return static_cast<int>(std::lower_bound(upTo.begin() + from, upTo.end(), count) -
                            upTo.begin());
  };
  const int first = levelReaching(kLeastDarkShare, 0);
  const int end = std::min(levelReaching(kMostDarkShare, first + 1) + 1, kLevelCount);
  return static_cast<int>(std::min_element(histogram.begin() + first, histogram.begin() + end) -
                          histogram.begin());
}

int MeasureRunStatistics(const LabelMap& map, Resolution dpi) {
  const int shortRun =
      std::max(RoundHalfAway(kShortRunInchesPerAxis * dpi.x + kShortRunInchesPerAxis * dpi.y), 1);
  RunTallies tallies{RunTally(shortRun), RunTally(shortRun)};
  TallyRowRuns(tallies, map);
  TallyColumnRuns(tallies, map);

  const double stroke = tallies.ink.MeanShortLength();
  const double gap = tallies.gaps.MeanShortLength();
  double limit = shortRun / kBaseLimitsPerShortRun;
  limit += kWideGapWeight * std::max(gap - stroke, 0.0);
  limit += kThinStrokeWeight * std::max(shortRun / kThinStrokesPerShortRun - stroke, 0.0);

  const double density = tallies.ink.Density();
  if (density < kSparseRunDensity) limit /= kDensityFactor;
  if (density > kBusyRunDensity) limit *= kDensityFactor;
  return std::min(RoundHalfAway(limit), shortRun / kLongestLimitsPerShortRun);
}

void ClearWhereMaskHolds(LabelMap& map, const LabelMap& mask, Label value) {
  std::ranges::transform(
      map.Bytes(), mask.Bytes(), map.Bytes().begin(),
      [=](Label pixel, Label masked) { return masked == value ? kLabelBackground : pixel; });
}

}  // namespace vesparol::imagelib
