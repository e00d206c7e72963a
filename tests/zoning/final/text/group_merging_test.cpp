#include "zoning/final/text/group_merging.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "zoning/final/text/grouping_fixture.h"

namespace vesparol::zoning {
namespace {

using test::AddRegion;
using test::AddText;
using test::GroupingPage;
using test::Marked;

std::vector<bool> Marks(int count, const std::vector<int>& marked) {
  std::vector<bool> group(count, false);
  for (const int j : marked) group[j] = true;
  return group;
}

std::vector<bool> Exclusions(const ZoningState& state) {
  std::vector<bool> excluded;
  for (const RegionRecord& region : state.m_regions) excluded.push_back(region.m_excluded);
  return excluded;
}

// Regions 1 to 5: the seed, a sibling, the seed's child, a picture and a region under the
// picture. The seed's own mark is set, as the searches leave it.
TEST(ResolveTextGroup, KeepsSiblingsAndAlwaysTakesTheSeedsChildren) {
  struct Case {
    const char* name;
    int seedParent;  // kNone: its own root.
    std::vector<int> found;
    std::vector<int> resolved;
  };
  const Case cases[] = {
      {"a sibling", 0, {1, 2}, {2, 3}},
      {"a foreign region only", 0, {1, 5}, {3}},
      {"a child among the siblings", 0, {1, 2, 3}, {3}},
      {"a root seed is its own child", kNone, {1, 2}, {1, 3}},
      {"a parent out of the list", 99, {1, 2, 5}, {1, 2, 3, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = GroupingPage();
    const int seed = AddText(state, {20, 120, 20, 40}, 10, 1, c.seedParent);
    AddText(state, {20, 120, 50, 60}, 10);
    AddText(state, {30, 40, 25, 35}, 10, 1, seed);
    const int picture = AddRegion(state, {130, 190, 20, 60}, RegionClass::PHOTO, 0);
    AddText(state, {140, 150, 30, 40}, 10, 1, picture);
    std::vector<bool> group = Marks(6, c.found);
    ResolveTextGroup(state, seed, 6, group);
    EXPECT_EQ(Marked(group), c.resolved);
  }
}

// Two blocks and a line under them: the blank between the blocks and beside the short line is
// filled, 100 x 40 + 50 x 15 pixels. Evidence and lines add up; the text size is the mean of the
// measured sizes weighted by area, (10 x 2000 + 20 x 1000) / 3000, the unmeasured line left out.
TEST(MergeGroupedText, AppendsTheFilledUnionWithTheSummedEvidence) {
  ZoningState state = GroupingPage();
  const int seed = AddText(state, {20, 120, 20, 40}, 10, 2);
  const int block = AddText(state, {20, 120, 50, 60}, 20);
  const int line = AddText(state, {20, 70, 65, 75}, kNoTextSize);
  ASSERT_EQ(MergeGroupedText(state, seed, Marks(4, {block, line})), ZS_OK);
  ASSERT_EQ(std::ssize(state.m_regions), 5);
  const RegionRecord& merged = state.m_regions[4];
  EXPECT_EQ(merged.m_box, (Box{20, 120, 20, 75}));
  EXPECT_EQ(merged.m_area, 4750);
  EXPECT_DOUBLE_EQ(merged.m_scores[RegionClass::TEXT], 3);
  EXPECT_EQ(merged.m_partCount, 4);
  EXPECT_EQ(merged.m_textSize, 13);
  EXPECT_EQ(merged.m_type, RegionClass::TEXT);
  EXPECT_TRUE(merged.m_isGroup);
  EXPECT_TRUE(merged.HasHistograms());
  EXPECT_EQ(merged.m_parent, 0);
  EXPECT_FALSE(merged.m_excluded);
  for (const int j : {seed, block, line}) {
    EXPECT_TRUE(state.m_regions[j].m_excluded);
    EXPECT_TRUE(state.m_regions[j].m_isGrouped);
    EXPECT_EQ(state.m_regions[j].m_container, 4);
  }
  EXPECT_FALSE(state.m_regions[0].m_excluded);
}

TEST(MergeGroupedText, KeepsTheSeedsSizeWhenNoneWasMeasured) {
  ZoningState state = GroupingPage();
  const int seed = AddText(state, {20, 120, 20, 40}, kNoTextSize);
  const int block = AddText(state, {20, 120, 50, 60}, 0);
  ASSERT_EQ(MergeGroupedText(state, seed, Marks(3, {block})), ZS_OK);
  ASSERT_EQ(std::ssize(state.m_regions), 4);
  EXPECT_EQ(state.m_regions[3].m_textSize, kNoTextSize);
}

// A root seed carries its own mark after resolution, and still counts once.
TEST(MergeGroupedText, ARootSeedCountsOnce) {
  ZoningState state = GroupingPage();
  const int seed = AddText(state, {20, 120, 20, 40}, 10, 1, kNone);
  AddText(state, {30, 40, 25, 35}, 30);
  state.m_regions[2].m_parent = seed;
  std::vector<bool> group = Marks(3, {seed});
  ResolveTextGroup(state, seed, 3, group);
  ASSERT_EQ(MergeGroupedText(state, seed, group), ZS_OK);
  ASSERT_EQ(std::ssize(state.m_regions), 4);
  const RegionRecord& merged = state.m_regions[3];
  EXPECT_DOUBLE_EQ(merged.m_scores[RegionClass::TEXT], 2);
  EXPECT_EQ(merged.m_partCount, 2);
  EXPECT_EQ(merged.m_textSize, 11);  // (10 x 2000 + 30 x 100) / 2100
  EXPECT_EQ(merged.m_area, 2000);
  EXPECT_EQ(Exclusions(state), (std::vector<bool>{false, true, true, false}));
}

// A picture on the union's corner is cut out of it. One lying across the blank between the
// blocks would cut the union in two, one over all of it would leave nothing, and two blocks that
// share no row or column stay two pieces even when filled: the merge is given up and nothing
// changes, the seed's child included.
TEST(MergeGroupedText, CutsOutRegionsOnTheUnionAndGivesUpWhenItFallsApart) {
  struct Case {
    const char* name;
    Box block;
    Box picture;
    bool merged;
    std::int64_t area;
  };
  const Case cases[] = {
      {"a picture on the corner", {20, 120, 50, 60}, {100, 130, 10, 30}, true, 4000 - 200},
      {"a picture across", {20, 120, 50, 60}, {10, 130, 42, 48}, false, 0},
      {"a picture over all", {20, 120, 50, 60}, {10, 130, 10, 70}, false, 0},
      {"pieces without a cut", {140, 180, 100, 120}, {150, 160, 150, 160}, false, 0},
      // In the union's box but off its pixels, which a cut that takes nothing must not hide.
      {"pieces around a picture", {140, 180, 100, 120}, {150, 160, 50, 60}, false, 0},
      {"a picture beside an L", {20, 60, 50, 60}, {100, 120, 50, 60}, true, 2800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = GroupingPage();
    const int seed = AddText(state, {20, 120, 20, 40}, 10);
    const int block = AddText(state, c.block, 10);
    AddRegion(state, c.picture, RegionClass::PHOTO, 0);
    const int child = AddText(state, {30, 40, 25, 35}, 10, 1, seed);
    std::vector<bool> group = Marks(5, {seed, block});
    ResolveTextGroup(state, seed, 5, group);
    ASSERT_EQ(Marked(group), (std::vector<int>{block, child}));
    ASSERT_EQ(MergeGroupedText(state, seed, group), ZS_OK);
    if (!c.merged) {
      EXPECT_EQ(std::ssize(state.m_regions), 5);
      EXPECT_EQ(Exclusions(state), std::vector<bool>(5, false));
      continue;
    }
    ASSERT_EQ(std::ssize(state.m_regions), 6);
    EXPECT_EQ(state.m_regions[5].m_area, c.area);
    EXPECT_EQ(Exclusions(state), (std::vector<bool>{false, true, true, false, true, false}));
  }
}

// The seed's bar and a block below its middle fill to a T: 100 x 20 over a stem of 30 x 20. A
// picture beside the stem lies in the T's box and takes none of it. One across the stem, from
// background on its left to background on its right, cuts the stem's foot off, and the merge is
// given up whichever of the two comes first in the list.
TEST(MergeGroupedText, ACutTakingNothingLeavesALaterSplitToBeSeen) {
  struct Case {
    const char* name;
    std::vector<Box> pictures;
    bool merged;
  };
  const Box beside{100, 120, 50, 60};
  const Box across{40, 90, 42, 48};
  const Case cases[] = {
      {"beside the stem", {beside}, true},
      {"beside the stem, then across it", {beside, across}, false},
      {"across the stem, then beside it", {across, beside}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = GroupingPage();
    const int seed = AddText(state, {20, 120, 20, 40}, 10);
    const int block = AddText(state, {50, 80, 50, 60}, 10);
    for (const Box& picture : c.pictures) AddRegion(state, picture, RegionClass::PHOTO, 0);
    const int count = static_cast<int>(state.m_regions.size());
    ASSERT_EQ(MergeGroupedText(state, seed, Marks(count, {block})), ZS_OK);
    if (!c.merged) {
      EXPECT_EQ(std::ssize(state.m_regions), count);
      EXPECT_EQ(Exclusions(state), std::vector<bool>(count, false));
      continue;
    }
    ASSERT_EQ(std::ssize(state.m_regions), count + 1);
    EXPECT_EQ(state.m_regions.back().m_area, 2000 + 600);
  }
}

}  // namespace
}  // namespace vesparol::zoning
