#include "zoning/final/text/text_grouping.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "zoning/final/text/grouping_fixture.h"

namespace vesparol::zoning {
namespace {

using test::AddRegion;
using test::AddText;
using test::GroupingPage;

std::vector<bool> Exclusions(const ZoningState& state) {
  std::vector<bool> excluded;
  for (const RegionRecord& region : state.m_regions) excluded.push_back(region.m_excluded);
  return excluded;
}

TEST(GroupTextRegions, LeavesAPageWithoutTextAlone) {
  ZoningState state = GroupingPage();
  AddRegion(state, {20, 120, 20, 60}, RegionClass::PHOTO, 0);
  AddRegion(state, {30, 40, 30, 40}, RegionClass::DRAWING, 0);
  const std::vector<RegionRecord> before = state.m_regions;
  ASSERT_EQ(GroupTextRegions(state), ZS_OK);
  ASSERT_EQ(std::ssize(state.m_regions), 3);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(state.m_regions[j].m_outline, before[j].m_outline);
  EXPECT_EQ(Exclusions(state), std::vector<bool>(3, false));
}

// Two paragraphs of one column, a picture beside them: the paragraphs become one block, the
// rectangle of both with the blank between them, and stay behind excluded.
TEST(GroupTextRegions, MergesTheParagraphsOfAColumn) {
  ZoningState state = GroupingPage();
  AddText(state, {20, 120, 20, 40}, 10);
  AddText(state, {20, 120, 50, 60}, 10);
  AddRegion(state, {130, 190, 20, 60}, RegionClass::PHOTO, 0);
  ASSERT_EQ(GroupTextRegions(state), ZS_OK);
  ASSERT_EQ(std::ssize(state.m_regions), 5);
  EXPECT_EQ(Exclusions(state), (std::vector<bool>{false, true, true, false, false}));
  const RegionRecord& merged = state.m_regions[4];
  EXPECT_EQ(merged.m_type, RegionClass::TEXT);
  EXPECT_EQ(merged.m_box, (Box{20, 120, 20, 60}));
  EXPECT_EQ(merged.m_area, 4000);
}

// The dot's block swallows it first; the merged block, a single line as the dot adds none, is no
// seed, but the block below it, later in the list, chains it in turn.
TEST(GroupTextRegions, AMergedRegionIsNoSeedButALaterSeedTakesItIn) {
  ZoningState state = GroupingPage();
  AddText(state, {50, 55, 70, 75}, 10, 0);
  AddText(state, {20, 120, 60, 80}, 10);
  AddText(state, {20, 120, 85, 105}, 10);
  ASSERT_EQ(GroupTextRegions(state), ZS_OK);
  ASSERT_EQ(std::ssize(state.m_regions), 6);
  EXPECT_EQ(Exclusions(state), (std::vector<bool>{false, true, true, true, true, false}));
  EXPECT_EQ(state.m_regions[4].m_container, 5);
  EXPECT_EQ(state.m_regions[5].m_box, (Box{20, 120, 60, 105}));
  EXPECT_EQ(state.m_regions[5].m_area, 4500);
}

// An outline that crosses no row gives no search shape, but stops nothing: its rectangle still
// swallows the dot.
TEST(GroupTextRegions, ASeedOutlineThatCrossesNoRowStopsNothing) {
  ZoningState state = GroupingPage();
  const int seed = AddText(state, {20, 120, 20, 60}, 10);
  RegionRecord& flat = state.m_regions[seed];
  flat.m_outline = {{20, 40}, {120, 40}, {120, 40}, {70, 40}, {20, 40}};
  flat.m_runs = {};
  flat.m_box = {20, 120, 20, 60};
  AddText(state, {50, 55, 30, 35}, 10);
  EXPECT_EQ(GroupTextRegions(state), ZS_OK);
  EXPECT_EQ(std::ssize(state.m_regions), 4);
}

// Words side by side on one line share no box with each other and stand at one height, so none
// swallows or chains another: joining the words of a line is left to the passes after this one.
TEST(GroupTextRegions, LeavesTheWordsOfALineApart) {
  ZoningState state = GroupingPage();
  const int panel = AddRegion(state, {5, 195, 40, 100}, RegionClass::BACKGROUND, 0);
  state.m_regions[panel].m_isBackgroundLevel = true;
  for (int x0 = 10; x0 + 25 <= 190; x0 += 30) AddText(state, {x0, x0 + 25, 60, 70}, 10, 1, panel);
  const int count = static_cast<int>(std::ssize(state.m_regions));
  ASSERT_EQ(GroupTextRegions(state), ZS_OK);
  EXPECT_EQ(std::ssize(state.m_regions), count);
  EXPECT_EQ(Exclusions(state), std::vector<bool>(count, false));
}

}  // namespace
}  // namespace vesparol::zoning
