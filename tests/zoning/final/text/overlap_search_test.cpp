#include "zoning/final/text/overlap_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "zoning/final/text/grouping_fixture.h"

namespace vesparol::zoning {
namespace {

using test::AddRegion;
using test::AddText;
using test::GroupingPage;
using test::Marked;

// A block of 100 x 40 = 4000 pixels with text of a tenth of an inch.
constexpr Box kBlock{20, 120, 20, 60};

// A candidate on the block is swallowed when it is not larger, lies mostly within the block's
// columns (over 0.666667 of its width) and has a size step of at most 0.444444 over sizes that
// differ by 4 or more.
TEST(FindOverlapGroup, SwallowsSmallerAlignedTextOfLikeSize) {
  struct Case {
    const char* name;
    Box box;
    RegionClass type;
    int textSize;
    bool found;
  };
  const Case cases[] = {
      {"a dot", {50, 55, 30, 35}, RegionClass::TEXT, 10, true},
      {"unmeasured size", {50, 55, 30, 35}, RegionClass::TEXT, kNoTextSize, true},
      {"size 13: too close to measure", {50, 55, 30, 35}, RegionClass::TEXT, 13, true},
      {"size 14: a step of 0.4", {50, 55, 30, 35}, RegionClass::TEXT, 14, true},
      {"size 15: a step of 0.5", {50, 55, 30, 35}, RegionClass::TEXT, 15, false},
      {"a picture: mixed types", {50, 55, 30, 35}, RegionClass::PHOTO, 10, false},
      {"equal area", {20, 120, 40, 80}, RegionClass::TEXT, 10, true},
      {"larger than the block", {10, 130, 30, 70}, RegionClass::TEXT, 10, false},
      {"0.9 of its width inside", {111, 121, 30, 35}, RegionClass::TEXT, 10, true},
      {"0.6 of its width inside", {114, 124, 30, 35}, RegionClass::TEXT, 10, false},
      {"beside the block", {125, 130, 30, 35}, RegionClass::TEXT, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = GroupingPage();
    const int seed = AddText(state, kBlock, 10);
    const int candidate = AddRegion(state, c.box, c.type, 0);
    state.m_regions[candidate].m_textSize = c.textSize;
    std::vector<bool> group(state.m_regions.size(), false);
    group[seed] = true;
    EXPECT_EQ(FindOverlapGroup(state, seed, group), c.found);
    EXPECT_EQ(Marked(group),
              (c.found ? std::vector<int>{seed, candidate} : std::vector<int>{seed}));
  }
}

TEST(FindOverlapGroup, PassesOverExcludedAndCrossWiseTextAndNeedsTheTextClass) {
  struct Case {
    const char* name;
    bool excluded;
    int orientation;
    RegionClassFlags flags;
  };
  const Case cases[] = {{"excluded", true, 0, ALL_CLASS_FLAGS},
                        {"lines running down", false, 90, ALL_CLASS_FLAGS},
                        {"text not enabled", false, 0, ALL_CLASS_FLAGS & ~TEXT_FLAG}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = GroupingPage();
    state.m_flagSet = c.flags;
    const int seed = AddText(state, kBlock, 10);
    const int dot = AddText(state, {50, 55, 30, 35}, 10);
    state.m_regions[dot].m_excluded = c.excluded;
    state.m_regions[dot].m_orientation = c.orientation;
    std::vector<bool> group(state.m_regions.size(), false);
    EXPECT_FALSE(FindOverlapGroup(state, seed, group));
    EXPECT_EQ(Marked(group), std::vector<int>{});
  }
}

// The notch of an L is not the block's, but its outline without the inner corner covers it.
TEST(FindOverlapGroup, ReachesIntoTheNotchOfARaggedBlock) {
  ZoningState state = GroupingPage();
  const int seed = AddText(state, kBlock, 10);
  RegionRecord& block = state.m_regions[seed];
  block.m_outline = {{20, 20}, {120, 20}, {120, 40}, {70, 40}, {70, 60}, {20, 60}, {20, 20}};
  block.m_runs = ScanConvertPolygon(block.m_outline, state.Height());
  block.m_area = 3000;
  const int word = AddText(state, {90, 110, 45, 55}, 10);
  std::vector<bool> group(state.m_regions.size(), false);
  EXPECT_TRUE(FindOverlapGroup(state, seed, group));
  EXPECT_EQ(Marked(group), std::vector<int>{word});
}

}  // namespace
}  // namespace vesparol::zoning
