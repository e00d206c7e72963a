#include "imagelib/finders/film/negatives/interval_groups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using testing::ElementsAre;
using Ranges = std::vector<Range>;

TEST(IntervalGroups, AreNumberedFromTheLowestAndTakeTheirMembersMedians) {
  const Ranges intervals{{20, 30}, {2, 12}, {0, 10}, {10, 19}, {1, 8}, {3, 11}};
  EXPECT_EQ(CountIntervalGroups(intervals), 2);

  IntervalGroups groups = GroupIntervals(intervals, 4);
  EXPECT_THAT(groups.groupOf, ElementsAre(2, 0, 0, 1, 0, 0));
  EXPECT_EQ(groups.bounds, (Ranges{{0, 12}, {10, 19}, {20, 30}, {0, 0}}));
  GroupMedianBounds(groups, intervals);
  EXPECT_EQ(groups.bounds, (Ranges{{1, 10}, {10, 19}, {20, 30}, {0, 0}}));
}

TEST(IntervalGroups, StopAtTheCountedNumber) {
  const IntervalGroups groups = GroupIntervals(Ranges{{0, 5}, {5, 9}, {20, 30}}, 2);
  EXPECT_THAT(groups.groupOf, ElementsAre(0, 1, 0));
  EXPECT_EQ(groups.bounds, (Ranges{{0, 5}, {5, 9}}));
}

TEST(IntervalGroups, ARegularGridFollowsTheMajorityOrLeavesTheBounds) {
  const Ranges untouched{{1, 2}, {3, 4}, {5, 6}};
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

}  // namespace
}  // namespace vesparol::imagelib
