#include "zoning/classify/common/region_removal.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesparol::zoning {
namespace {

// Seven regions told apart by their part counts, the first four grouped.
ZoningState SevenRegions() {
  ZoningState state;
  for (int k = 0; k < 7; ++k) {
    RegionRecord& region = state.m_regions.emplace_back();
    region.m_partCount = k;
    region.m_parent = k;
  }
  state.m_groupIds = {kNone, 0, 0, 1};
  return state;
}

std::vector<int> PartCounts(const ZoningState& state) {
  std::vector<int> counts;
  for (const RegionRecord& region : state.m_regions) counts.push_back(region.m_partCount);
  return counts;
}

// Every removed region that stood before the kept one moves it down, also when removals before
// it are adjacent to it.
TEST(RegionRemoval, TheKeptRegionMovesDownOnceForEveryRegionRemovedBeforeIt) {
  struct Case {
    std::vector<int> ascending;
    int kept;
    int expected;
    std::vector<int> left;
  };
  const Case cases[] = {
      {{3, 4}, 5, 3, {0, 1, 2, 5, 6}},
      {{1, 2, 6}, 4, 2, {0, 3, 4, 5}},
      {{5, 6}, 2, 2, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    ZoningState state = SevenRegions();
    EXPECT_EQ(RemoveRegions(state, c.ascending, c.kept), c.expected);
    EXPECT_EQ(PartCounts(state), c.left);
    EXPECT_EQ(state.m_regions[c.expected].m_partCount, c.kept);
  }
}

// The group ids of the grouped regions stay with their regions; the others have none to lose.
TEST(RegionRemoval, GroupIdsStayInStepWithTheList) {
  ZoningState state = SevenRegions();
  EXPECT_EQ(RemoveRegions(state, {1, 5}, 3), 2);
  EXPECT_EQ(state.m_groupIds, (std::vector<int>{kNone, 0, 1}));
  EXPECT_EQ(PartCounts(state), (std::vector<int>{0, 2, 3, 4, 6}));
}

}  // namespace
}  // namespace vesparol::zoning
