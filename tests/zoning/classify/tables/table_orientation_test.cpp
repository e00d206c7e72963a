/*
 * Checks how text-line figures for rows and columns, passed in that order, decide a candidate's
 * text orientation of 0 or 90. The vote writes its result both to the caller's variable and to the
 * regions, so the tests check the two together.
 */
#include "zoning/classify/tables/table_orientation.h"

#include <gtest/gtest.h>

namespace vesparol::zoning {
namespace {

ZoningState StateWithRegions(int count) {
  ZoningState state;
  state.m_regions.resize(count);
  state.m_groupIds.assign(count, kNone);
  return state;
}

// With the peak count fixed at 4, `similar` sets the alike share: 4 gives 1, 2 gives 0.5.
PeakFigures Shape(int meanWidth, int similar, int deviation) {
  return {
      .peakCount = 4, .meanWidth = meanWidth, .widthDeviation = deviation, .similarCount = similar};
}

TEST(VoteRegionOrientation, ThinAlikeRowsVoteForHorizontalText) {
  ZoningState state = StateWithRegions(3);
  // Index 0 names a member region, not the group id 2; the vote must reach region 2 and skip
  // ungrouped region 1.
  state.m_groupIds = {2, kNone, 2};
  for (RegionRecord& region : state.m_regions) region.m_orientation = 90;
  int orientation = 90;
  // Widths 40 / 8 add 4, similar shares 1 / 0.5 add 1, a column deviation of 20 adds 3.
  EXPECT_TRUE(VoteRegionOrientation(state, Shape(8, 4, 0), Shape(40, 2, 20), orientation,
                                    {.index = 0, .isGroup = true}));
  EXPECT_EQ(orientation, 0);
  EXPECT_EQ(state.m_regions[0].m_orientation, 0);
  EXPECT_EQ(state.m_regions[1].m_orientation, 90);
  EXPECT_EQ(state.m_regions[2].m_orientation, 0);

  ToggleRegionOrientation(state, {.index = 0, .isGroup = true});
  EXPECT_EQ(state.m_regions[0].m_orientation, 90);
  EXPECT_EQ(state.m_regions[2].m_orientation, 90);
}

TEST(VoteRegionOrientation, ATieKeepsTheOrientation) {
  ZoningState state = StateWithRegions(1);
  // Starting at 90 exposes a tie that falls back to 0.
  state.m_regions[0].m_orientation = 90;
  int orientation = 90;
  EXPECT_FALSE(
      VoteRegionOrientation(state, Shape(10, 3, 2), Shape(10, 3, 2), orientation, {.index = 0}));
  EXPECT_EQ(orientation, 90);
  EXPECT_EQ(state.m_regions[0].m_orientation, 90);
}

// Only the widths differ, 30 against 10, so they decide alone.
TEST(VoteRegionOrientation, WideRowsVoteForVerticalText) {
  ZoningState state = StateWithRegions(1);
  int orientation = 0;
  EXPECT_TRUE(
      VoteRegionOrientation(state, Shape(30, 4, 0), Shape(10, 4, 0), orientation, {.index = 0}));
  EXPECT_EQ(orientation, 90);
  EXPECT_EQ(state.m_regions[0].m_orientation, 90);
}

}  // namespace
}  // namespace vesparol::zoning
