// Four measures of one region for the geometry scoring.
//
// Along its skew: lines one pixel apart cross the region's window in its text direction, and each
// counts the region's pixels and its ink, and the runs of ink along it. Thin scratches and specks
// have little ink in short runs, text has lines.
//
// Neighbour levels: a gray value is closed when it lies in the band of a background that shares
// pixels with the region; the region's pixels at open values are what it adds to those grounds.
//
// Edge distances: a pixel's distance to the nearest mark of its own column or row, or to the
// nearest line through a side of a box. Regions that hug an edge have most pixels near it.

#include "zoning/classify/geometry/region_measures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "regiontoolkit/profile_bin.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/slanted_lines.h"
#include "zoning/classify/common/background_band.h"
#include "zoning/core/level_ink.h"
#include "zoning/core/line_profile.h"

namespace vesparol::zoning {
namespace {

constexpr int kGrayValues = 256;

// ---- Along the skew.

// ---- Distances.

// For each column of a window the rows that hold the mark, and for each row the columns, both
// ascending.
struct MarkLists {
  std::vector<std::vector<int>> rowsOfColumn;
  std::vector<std::vector<int>> columnsOfRow;
};

MarkLists ListMarks(const LabelMap& edges, Label mark) {
  MarkLists lists{.rowsOfColumn = std::vector<std::vector<int>>(edges.Width()),
                  .columnsOfRow = std::vector<std::vector<int>>(edges.Height())};
  for (int y = 0; y < edges.Height(); ++y) {
    for (int x = 0; x < edges.Width(); ++x) {
      if (edges.At(x, y) != mark) continue;
      lists.rowsOfColumn[x].push_back(y);
      lists.columnsOfRow[y].push_back(x);
    }
  }
  return lists;
}

// The distance from `at` to the nearest entry of an ascending list; kNone for an empty one.
int NearestDistance(const std::vector<int>& sorted, int at) {
  if (sorted.empty()) return kNone;
  const auto next = std::ranges::lower_bound(sorted, at);
  int nearest = next == sorted.end() ? at - sorted.back() : *next - at;
  if (next != sorted.begin()) nearest = std::min(nearest, at - *std::prev(next));
  return nearest;
}

struct DistanceTally {
  std::int64_t count = 0;
  std::int64_t sum = 0;
  std::int64_t near = 0;

  void Add(int distance, int limit) {
    ++count;
    sum += distance;
    if (distance <= limit) ++near;
  }

  EdgeDistances Result() const {
    if (count < 1) return {};
    return {.meanDistance = static_cast<double>(sum) / static_cast<double>(count),
            .nearShare = static_cast<double>(near) / static_cast<double>(count)};
  }
};

// Of a coordinate from the two lines at `low` and `high`.
int DistanceToLines(int at, int low, int high) {
  return std::min(std::abs(at - low), std::abs(at - high));
}

}  // namespace

AlongSkewMeasures MeasureAlongSkew(const ZoningState& state, int i) {
  if (!IsRegionIndex(state, i)) return {};
  const RegionRecord& region = state.m_regions[i];
  if (!CanMeasureInk(state, region)) return {};
  const bool horizontal = LinesAlongRows(region.m_orientation);
  const Window window = OwnLevelInkWindow(state, region);
  const SlantedLines lines =
      SlantedLinesOver(horizontal ? Axis::kRows : Axis::kColumns, region.m_box, region.m_outline,
                       std::tan(region.m_skew));
  const InkRunProfile projection = SampleProfileWithInkRuns(window, lines);
  AlongSkewMeasures measures;
  const InkRuns& runs = projection.runs;
  measures.longestRun = runs.longest;
  measures.meanRun = runs.count > 0 ? static_cast<double>(runs.total) / runs.count : 0;
  measures.runEdges = 2 * runs.count;
  if (!projection.bins.empty()) {
    // Plain mode: every line counts, whatever its ink.
    const LineMeasures lineMeasures =
        AnalyseLineProfile(projection.bins, false, window, horizontal, state.m_resolution);
    measures.lineCount = lineMeasures.lineCount;
    measures.largestExtent = lineMeasures.maxLineWidth;
    measures.smallestExtent = lineMeasures.minLineWidth;
    measures.meanExtent = lineMeasures.meanLineWidth;
  }
  measures.inkShare = DarkShareOfProfile(projection.bins);
  return measures;
}

NeighbourLevelOccupancy MeasureNeighbourLevelOccupancy(ZoningState& state, int i) {
  if (!IsRegionIndex(state, i) || !state.IsGrayOrColour()) return {};
  state.m_status = BuildMissingHistograms(state, i);
  if (state.m_status == ZS_FAILED) return {.status = ZS_FAILED};
  const RegionRecord& region = state.m_regions[i];
  std::array<bool, kGrayValues> open;
  open.fill(true);
  std::int64_t largestOverlap = 0;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& background = state.m_regions[j];
    if (j == i || !background.m_isBackgroundLevel) continue;
    if (!BoxesOverlap(region.m_box, background.m_box)) continue;
    const std::int64_t overlap = MeasureRunShapeOverlap(region, background);
    if (overlap < 1) continue;
    largestOverlap = std::max(largestOverlap, overlap);
    const Range band = GrayBandOfLevel(state, background.m_level);
    std::fill(open.begin() + band.start, open.begin() + std::max(band.start, band.end), false);
  }
  NeighbourLevelOccupancy occupancy;
  const std::span<const int> histogram = GrayHistogram(region);
  for (int value = 0; value < std::ssize(histogram); ++value) {
    if (open[value]) occupancy.count += histogram[value];
  }
  if (region.m_area >= 1) {
    const double area = static_cast<double>(region.m_area);
    occupancy.share = static_cast<double>(occupancy.count) / area;
    occupancy.overlapShare = static_cast<double>(largestOverlap) / area;
  }
  return occupancy;
}

EdgeDistances MeasureRowColumnOccupancy(const Window& edges, const RunShape& shape, Label mark,
                                        int limit, Point step) {
  const Box window = edges.BoxInImage();
  if (window.x0 < 0 || window.y0 < 0 || window.IsEmpty() || !edges.IsInsideImage()) return {};
  if (step.x < 1 || step.y < 1) return {};
  const MarkLists marks = ListMarks(edges, mark);
  DistanceTally tally;
  for (int y = window.y0; y < window.y1; y += step.y) {
    const int row = y - window.y0;
    for (const Range& run : shape.Row(y)) {
      const int end = std::min(run.end, window.x1) - window.x0;
      for (int column = std::max(run.start, window.x0) - window.x0; column < end;
           column += step.x) {
        const int vertical = NearestDistance(marks.rowsOfColumn[column], row);
        const int horizontal = NearestDistance(marks.columnsOfRow[row], column);
        if (vertical == kNone && horizontal == kNone) continue;
        const bool takeHorizontal =
            vertical == kNone || (horizontal != kNone && horizontal < vertical);
        tally.Add(takeHorizontal ? horizontal : vertical, limit);
      }
    }
  }
  return tally.Result();
}

EdgeDistances MeasureDistanceToBox(const ZoningState& state, int a, int b, int limit) {
  if (!IsRegionIndex(state, a) || !IsRegionIndex(state, b) || a == b) return {};
  const RegionRecord& region = state.m_regions[a];
  const Box& sides = state.m_regions[b].m_box;
  DistanceTally tally;
  ForEachPixel(region.m_runs, region.m_box, [&](int x, int y) {
    const int dy = DistanceToLines(y, sides.y0, sides.y1);
    const int dx = DistanceToLines(x, sides.x0, sides.x1);
    tally.Add(dx < dy ? dx : dy, limit);
  });
  return tally.Result();
}

}  // namespace vesparol::zoning
