/*
 * Tests how intervals are collected into numbered groups and how the groups' bounds are then
 * replaced, by medians or by a regular grid. GroupIntervals fills groupOf and bounds;
 * GroupMedianBounds and FitRegularGrid rewrite the bounds in place. PlainGrid finds the grid's
 * start by brute force, and drawn intervals check FitRegularGrid against it.
 */
#include "imagelib/finders/film/negatives/interval_groups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

using testing::ElementsAre;
using Ranges = std::vector<Range>;

TEST(IntervalGroups, AreNumberedFromTheLowestAndTakeTheirMembersMedians) {
  const Ranges intervals{{20, 30}, {2, 12}, {0, 10}, {10, 19}, {1, 8}, {3, 11}};
  EXPECT_EQ(CountIntervalGroups(intervals), 2);

  // The 4 is the number of groups to make room for; three are filled, and the fourth keeps the
  // bounds {0, 0}.
  IntervalGroups groups = GroupIntervals(intervals, 4);
  EXPECT_THAT(groups.groupOf, ElementsAre(2, 0, 0, 1, 0, 0));
  EXPECT_EQ(groups.bounds, (Ranges{{0, 12}, {10, 19}, {20, 30}, {0, 0}}));
  GroupMedianBounds(groups, intervals);
  // Group 0 has the starts 0, 1, 2, 3 and the ends 8, 10, 11, 12. Of an even count the lower
  // middle value is taken, which gives {1, 10}.
  EXPECT_EQ(groups.bounds, (Ranges{{1, 10}, {10, 19}, {20, 30}, {0, 0}}));
}

TEST(IntervalGroups, StopAtTheCountedNumber) {
  const IntervalGroups groups = GroupIntervals(Ranges{{0, 5}, {5, 9}, {20, 30}}, 2);
  // The third interval finds no group left and has number 0, yet the bounds of group 0 do not take
  // it in, so a 0 in groupOf does not prove membership.
  EXPECT_THAT(groups.groupOf, ElementsAre(0, 1, 0));
  EXPECT_EQ(groups.bounds, (Ranges{{0, 5}, {5, 9}}));
}

TEST(IntervalGroups, ARegularGridFollowsTheMajorityOrLeavesTheBounds) {
  const Ranges untouched{{1, 2}, {3, 4}, {5, 6}};
  // In "one bad start" the starts lie 15 and 12 apart and the ends 12 and 12, and the fitted pitch
  // is 12. A first start of 5 then misses just the 2, by 3. Groups 0 and 2 alone are not
  // successive and give no distance to measure, so the bounds stay as they were.
  const struct {
    const char* what;
    Ranges intervals;
    std::vector<int> groupOf;
    Ranges bounds;
  } cases[] = {
      {"one bad start", {{2, 15}, {17, 27}, {29, 39}}, {0, 1, 2}, {{5, 15}, {17, 27}, {29, 39}}},
      {"negative distances",
       {{0, 10}, {12, 22}, {24, 34}, {40, 50}},
       {0, 1, 2, 0},
       {{0, 10}, {12, 22}, {24, 34}}},
      {"no successive groups", {{0, 10}, {24, 34}}, {0, 2}, untouched},
  };
  for (const auto& [what, intervals, groupOf, bounds] : cases) {
    IntervalGroups groups{groupOf, untouched};
    FitRegularGrid(groups, intervals, 10);
    EXPECT_EQ(groups.bounds, bounds) << what;
  }
}

// Every offset from -pitch to pitch - 1 tried in turn; the first of the cheapest wins.
std::vector<Range> PlainGrid(const std::vector<int>& groupOf, const Ranges& intervals, int pitch,
                             int groupCount, int length) {
  int first = intervals.front().start;
  for (const Range& interval : intervals) first = std::min(first, interval.start);
  std::int64_t bestCost = -1;
  int bestOffset = 0;
  for (int offset = -pitch; offset < pitch; ++offset) {
    std::int64_t cost = 0;
    for (int i = 0; i < std::ssize(intervals); ++i) {
      const int start = groupOf[i] * pitch + first + offset;
      cost += std::abs(intervals[i].start - start) + std::abs(intervals[i].end - start - length);
    }
    if (bestCost < 0 || cost < bestCost) {
      bestCost = cost;
      bestOffset = offset;
    }
  }
  Ranges bounds;
  for (int g = 0; g < groupCount; ++g) {
    const int start = first + bestOffset + g * pitch;
    bounds.push_back({start, start + length});
  }
  return bounds;
}

TEST(IntervalGroups, TheGridStartIsTheFirstOfTheCheapestOffsets) {
  test::Noise noise(3);
  for (int trial = 0; trial < 2000; ++trial) {
    // One interval in each of three groups fixes the pitch; the others may lie anywhere.
    const int pitch = noise.Between(5, 30);
    const int length = noise.Between(1, 40);
    const int base = noise.Between(0, 60);
    Ranges intervals;
    std::vector<int> groupOf;
    for (int g = 0; g < 3; ++g) {
      intervals.push_back({base + g * pitch, base + g * pitch + length});
      groupOf.push_back(g);
    }
    for (int k = noise.Between(0, 6); k > 0; --k) {
      const int start = noise.Between(0, 200);
      intervals.push_back({start, start + noise.Between(1, 60)});
      groupOf.push_back(noise.Between(0, 2));
    }
    IntervalGroups groups{groupOf, Ranges(3)};
    FitRegularGrid(groups, intervals, length);
    // The pitch is read back from the fitted bounds, so the comparison tests the choice of the
    // start and not that of the pitch.
    const int found = groups.bounds[1].start - groups.bounds[0].start;
    ASSERT_EQ(groups.bounds, PlainGrid(groupOf, intervals, found, 3, length)) << "trial " << trial;
  }
}

}  // namespace
}  // namespace vesparol::imagelib
