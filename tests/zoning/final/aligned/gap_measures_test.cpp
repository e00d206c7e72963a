#include "zoning/final/aligned/gap_measures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "regiontoolkit/shape_sets.h"
#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::zoning {
namespace {

RegionRecord BoxRegion(const Box& box) {
  RegionRecord region;
  region.ReplaceShape(test::BoxShape(box));
  return region;
}

// Width + height = 300: the distance of pairs that do not take part.
ZoningState PageWith(std::vector<RegionRecord> regions) {
  ZoningState state;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap({200, 100}, 255);
  state.m_regions = std::move(regions);
  return state;
}

constexpr int kFar = 300;

struct GapCase {
  const char* name;
  RegionRecord first;
  RegionRecord second;
  int gap;
};

TEST(RegionGaps, SharedPixelsAreNoGapAndBoxesGiveTheOthers) {
  // An L along the top and left side of its box, and a square in the box's free corner.
  RegionRecord corner;
  corner.m_runs = test::DrawRuns({"######",  //
                                  "#.....",  //
                                  "#.....",  //
                                  "#.....",  //
                                  "#....."});
  corner.m_box = {0, 6, 0, 5};
  const GapCase cases[] = {
      {"overlapping squares", BoxRegion({0, 10, 0, 10}), BoxRegion({5, 15, 5, 15}), 0},
      {"boxes that overlap, pixels that do not", corner, BoxRegion({2, 6, 2, 5}), 2},
      {"sides that touch", BoxRegion({0, 10, 0, 10}), BoxRegion({10, 20, 0, 10}), 2},
      {"beside on the same rows", BoxRegion({0, 10, 0, 10}), BoxRegion({17, 20, 2, 8}), 8},
      {"above on the same columns", BoxRegion({0, 10, 0, 10}), BoxRegion({2, 8, 14, 20}), 5},
      {"apart both ways", BoxRegion({0, 10, 0, 10}), BoxRegion({15, 20, 30, 40}), 25},
  };
  for (const GapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ZoningState state = PageWith({c.first, c.second});
    const RegionGaps gaps(state, {true, true});
    EXPECT_EQ(gaps.Gap(0, 1), c.gap);
    EXPECT_EQ(gaps.Gap(1, 0), c.gap);
  }
}

TEST(RegionGaps, RegionsThatDoNotTakePartAreFarFromEverything) {
  const ZoningState state =
      PageWith({BoxRegion({0, 10, 0, 10}), BoxRegion({5, 15, 5, 15}), BoxRegion({12, 20, 0, 10})});
  const RegionGaps gaps(state, {true, false, true});
  EXPECT_EQ(gaps.Gap(0, 1), kFar);
  EXPECT_EQ(gaps.Gap(1, 2), kFar);
  EXPECT_EQ(gaps.Gap(0, 0), kFar);
  EXPECT_EQ(gaps.Gap(0, 3), kFar);
  EXPECT_EQ(gaps.Gap(kNone, 0), kFar);
  EXPECT_EQ(gaps.Gap(0, 2), 3);
}

TEST(RegionGaps, KeepTheShapesAsTheyStoodWhenMade) {
  // Sorted by their left sides, the wide line is followed by a region below it and then by one
  // that overlaps it: the overlap lies beyond a box that does not.
  ZoningState state = PageWith(
      {BoxRegion({0, 100, 0, 10}), BoxRegion({10, 20, 50, 60}), BoxRegion({50, 60, 5, 15})});
  const RegionGaps gaps(state, {true, true, true});
  state.m_regions[0].ReplaceShape(test::BoxShape({150, 160, 80, 90}));
  EXPECT_EQ(gaps.Gap(0, 2), 0);
  EXPECT_EQ(gaps.Gap(0, 1), 41);
  EXPECT_EQ(gaps.Gap(1, 2), 30 + 35);
}

// Specks of random pixels, their boxes sometimes wider than their pixels, scattered so that many
// boxes overlap: the sweep must find every pair that shares a pixel.
TEST(RegionGaps, MatchTheDistancesOfEveryPairAsWritten) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    test::Noise noise(seed);
    std::vector<RegionRecord> regions;
    std::vector<bool> takingPart;
    for (int n = noise.Between(2, 25); n > 0; --n) {
      const Point origin{noise.Between(0, 40), noise.Between(0, 30)};
      test::Picture picture(noise.Between(1, 8), std::string(noise.Between(1, 12), '.'));
      for (std::string& row : picture) {
        for (char& pixel : row) pixel = noise.Chance(50) ? '#' : '.';
      }
      RegionRecord region;
      region.m_runs = test::DrawRuns(picture, origin);
      region.m_box = {origin.x, origin.x + static_cast<int>(picture.front().size()), origin.y,
                      origin.y + static_cast<int>(picture.size())};
      regions.push_back(region);
      takingPart.push_back(noise.Chance(80));
    }
    const ZoningState state = PageWith(regions);
    const RegionGaps gaps(state, takingPart);
    const auto axisGap = [](int a0, int a1, int b0, int b1) {
      return std::max(a1 < b0 ? b0 - a1 : (b1 < a0 ? a0 - b1 : 0), 1);
    };
    for (int i = 0; i < std::ssize(regions); ++i) {
      for (int j = 0; j < std::ssize(regions); ++j) {
        const Box& a = regions[i].m_box;
        const Box& b = regions[j].m_box;
        int expected = axisGap(a.x0, a.x1, b.x0, b.x1) + axisGap(a.y0, a.y1, b.y0, b.y1);
        if (BoxesOverlap(b, a) && MeasureRunShapeOverlap(regions[j], regions[i]) >= 1) expected = 0;
        if (i == j || !takingPart[i] || !takingPart[j]) expected = kFar;
        EXPECT_EQ(gaps.Gap(i, j), expected) << i << " " << j;
      }
    }
  }
}

// The column bands of a list; the row bands lie elsewhere, so that reading them shows.
AlignedMeasures ColumnBands(const std::vector<std::pair<double, int>>& bands) {
  AlignedMeasures measures;
  for (const auto& [start, extent] : bands) {
    RegionLineMeasures region;
    region.candidate = true;
    region.columns.start = start;
    region.columns.extent = extent;
    region.rows.start = 1000;
    measures.push_back(region);
  }
  return measures;
}

TEST(DropOutlyingIntervals, LeavesOutOnlyWhatLiesWhollyBeyondTheJoinableSpan) {
  // The joinable ones span 10 to 50.
  const AlignedMeasures measures =
      ColumnBands({{10, 20}, {40, 10}, {0, 10}, {0.5, 9}, {50, 10}, {50.5, 10}, {20, 5}, {70, 5}});
  std::vector<JoinFlag> flags = {kMayJoin,    kMayJoin,    kCountsOnly, kCountsOnly,
                                 kCountsOnly, kCountsOnly, kCountsOnly, kLeftOut};
  DropOutlyingIntervals(flags, measures, Axis::kColumns);
  const std::vector<JoinFlag> expected = {kMayJoin,    kMayJoin, kCountsOnly, kLeftOut,
                                          kCountsOnly, kLeftOut, kCountsOnly, kLeftOut};
  EXPECT_EQ(flags, expected);
}

TEST(DropOutlyingIntervals, KeepsEveryFlagWithoutAJoinableInterval) {
  const AlignedMeasures measures = ColumnBands({{0, 10}, {500, 10}});
  std::vector<JoinFlag> flags = {kCountsOnly, kCountsOnly};
  DropOutlyingIntervals(flags, measures, Axis::kColumns);
  EXPECT_EQ(flags, (std::vector<JoinFlag>{kCountsOnly, kCountsOnly}));
}

struct Interval {
  double start;
  int extent;
  JoinFlag flag = kMayJoin;
};

int EstimateGap(const std::vector<Interval>& intervals, double size) {
  std::vector<std::pair<double, int>> bands;
  std::vector<JoinFlag> flags;
  for (const Interval& interval : intervals) {
    bands.push_back({interval.start, interval.extent});
    flags.push_back(interval.flag);
  }
  return EstimateTypicalGap(flags, ColumnBands(bands), Axis::kColumns, size);
}

struct GapEstimateCase {
  const char* name;
  std::vector<Interval> intervals;
  double size;
  int gap;
};

// Every pair looked at: after an interval lie those that start later, before it those that start
// no later and end earlier; of each side the nearest one counts.
std::vector<int> AllPairsGapHistogram(const std::vector<Range>& intervals, int span) {
  std::vector<int> bins(span, 0);
  const auto count = [&](std::optional<int> gap) {
    if (gap && std::max(*gap, 0) < span) ++bins[std::max(*gap, 0)];
  };
  for (const Range& a : intervals) {
    std::optional<int> after;
    std::optional<int> before;
    for (const Range& b : intervals) {
      if (b.start > a.start) {
        after = std::min(after.value_or(b.start - a.end), b.start - a.end);
      } else if (b.end < a.end) {
        before = std::min(before.value_or(a.start - b.end), a.start - b.end);
      }
    }
    count(after);
    count(before);
  }
  return bins;
}

TEST(NearestGapHistogram, MatchesTheNearestNeighboursOfAllPairs) {
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    test::Noise noise(seed);
    // Few places and short lengths, so that equal starts, equal intervals, nested and
    // overlapping ones are common.
    const int reach = noise.Between(3, 60);
    std::vector<Range> intervals;
    for (int n = noise.Between(1, 14); n > 0; --n) {
      const int start = noise.Between(0, reach);
      intervals.push_back({start, start + noise.Between(0, reach / 2)});
    }
    // Wider gaps than the bins hold are left out as well.
    const int span = noise.Between(1, reach + reach / 2);
    EXPECT_EQ(NearestGapHistogram(intervals, span), AllPairsGapHistogram(intervals, span));
  }
}

TEST(EstimateTypicalGap, FallsJustPastTheMiddleOfTheValleyAfterTheMainPeak) {
  const GapEstimateCase cases[] = {
      {"one interval: 1.23 times the thickness", {{0, 10}, {50, 10, kLeftOut}}, 10, 12},
      {"the default is at least 1", {{0, 10}}, 0.3, 1},
      {"a span of one bin", {{0, 1}, {0.4, 1}}, 10, 12},
      // Gaps 5 and 5; the valley runs from 6 to the last bin, 24.
      {"two intervals are measured", {{0, 10}, {15, 10}}, 10, 15},
      // The same, but the line is four times as thick as its widest gap.
      {"a thick line joins every gap", {{0, 10}, {15, 10}}, 20, 23},
      {"unless a neighbour may not join", {{0, 10}, {15, 10, kCountsOnly}}, 20, 15},
      // Gaps 0 and 0 over two bins: the clamp to span - 2 leaves nothing to join by.
      {"a span of two bins", {{0, 1}, {1, 1}}, 10, 0},
      // Words 20 long, spaced 5, 6 and 5, and a column 40 beyond: gaps 5 (four times), 6 (twice)
      // and 40 (twice); the valley 7 to 39 ends at the peak at 40.
      {"words of a line beside a column",
       {{0, 20}, {24.6, 20}, {51, 20}, {76, 20}, {136, 20, kCountsOnly}},
       20,
       24},
      // Nested and equal starts: [0, 30] has [5, 10], [5, 8] and [20, 25] inside. The one before
      // [20, 25] is [5, 10], which ends before it; [0, 30] does not. Gaps 0 (twice), 10 (twice)
      // and 12; the valley runs from 1 to the peak at 10.
      {"nested intervals", {{0, 30}, {5, 5}, {5, 3}, {20, 5}}, 10, 6},
  };
  for (const GapEstimateCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EstimateGap(c.intervals, c.size), c.gap);
  }
}

}  // namespace
}  // namespace vesparol::zoning
