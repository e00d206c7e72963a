#include "zoning/core/region_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "regiontoolkit/scan_conversion.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

constexpr Size kPage{200, 100};

// A filled box under `parent`.
RegionRecord Region(const Box& box, int parent, RegionClass type = RegionClass::TEXT) {
  RegionRecord region;
  region.m_outline = BoxOutline(box);
  region.m_runs = ScanConvertPolygon(region.m_outline, kPage.height);
  region.m_box = box;
  region.m_area = box.Area();
  region.m_parent = parent;
  region.m_type = type;
  return region;
}

RegionRecord Background(int parent = 0) {
  RegionRecord background = Region(kPage.Bounds(), parent, RegionClass::BACKGROUND);
  background.m_isBackgroundLevel = true;
  return background;
}

ZoningState Page(std::vector<RegionRecord> regions) {
  ZoningState state;
  state.m_gray = ByteMap(kPage);
  state.m_resolution = {75, 75};
  state.m_regions = std::move(regions);
  return state;
}

std::vector<int> Grouped(ZoningState& state) {
  EXPECT_EQ(GroupRegions(state), ZS_OK);
  EXPECT_TRUE(state.m_regionsGrouped);
  return state.m_groupIds;
}

TEST(RegionGroups, OverlappingTextUnderOneBackgroundIsOneGroup) {
  ZoningState state = Page({Background(), Region({10, 40, 10, 30}, 0), Region({30, 60, 20, 40}, 0),
                            Region({100, 120, 10, 30}, 0)});
  EXPECT_EQ(Grouped(state), (std::vector<int>{kNone, 0, 0, kNone}));
  EXPECT_EQ(state.m_groupCount, 1);
}

TEST(RegionGroups, ASingleRegionIsInNoGroup) {
  ZoningState state = Page({Region({10, 40, 10, 30}, 0)});
  EXPECT_EQ(Grouped(state), (std::vector<int>{kNone}));
  EXPECT_EQ(state.m_groupCount, 0);
}

TEST(RegionGroups, RegionsUnderDifferentBackgroundsNeverGroup) {
  ZoningState state =
      Page({Background(), Background(), Region({10, 40, 10, 30}, 0), Region({30, 60, 20, 40}, 1)});
  EXPECT_EQ(Grouped(state), (std::vector<int>(4, kNone)));
  EXPECT_EQ(state.m_groupCount, 0);
}

// A speck of junk in a plain region belongs to it; in a container it may join a group.
TEST(RegionGroups, JunkGroupsOnlyInsideAContainer) {
  for (const bool container : {false, true}) {
    SCOPED_TRACE(container);
    ZoningState state = Page({Background(), Region({10, 40, 10, 30}, 0),
                              Region({30, 50, 20, 40}, 1, RegionClass::JUNK)});
    state.m_regions[1].m_isContainer = container;
    const std::vector<int> expected =
        container ? std::vector<int>{kNone, 0, 0} : std::vector<int>(3, kNone);
    EXPECT_EQ(Grouped(state), expected);
  }
}

TEST(RegionGroups, ExcludedRegionsAndShortOutlinesTakeNoPart) {
  ZoningState state = Page({Background(), Region({10, 40, 10, 30}, 0), Region({30, 60, 20, 40}, 0),
                            Region({20, 50, 15, 35}, 0)});
  state.m_regions[2].m_excluded = true;
  state.m_regions[3].m_outline = {{20, 15}, {50, 35}, {20, 15}};
  EXPECT_EQ(Grouped(state), (std::vector<int>(4, kNone)));
}

// A chain: each region reaches the next, and the rectangle grows along it.
TEST(RegionGroups, ARectangleGrowsAlongAChain) {
  ZoningState state = Page({Background(), Region({10, 30, 10, 20}, 0), Region({25, 45, 10, 20}, 0),
                            Region({40, 60, 10, 20}, 0), Region({55, 75, 10, 20}, 0)});
  EXPECT_EQ(Grouped(state), (std::vector<int>{kNone, 0, 0, 0, 0}));
}

// The first region seeds a rectangle at its skew and takes in the third, which widens it. The
// thin last one lies above the seed's own rectangle but meets the widened one, so it joins only
// if the rectangle's runs follow its corners as it grows. The second and fourth lie apart.
TEST(RegionGroups, ATurnedRectangleMeetsWhatOnlyItsGrownCornersReach) {
  RegionRecord background = Region({0, 120, 0, 80}, 0, RegionClass::BACKGROUND);
  background.m_isBackgroundLevel = true;
  std::vector<RegionRecord> regions{background};
  for (const Box& box : {Box{63, 77, 8, 20}, Box{21, 37, 5, 15}, Box{62, 89, 1, 16},
                         Box{99, 109, 58, 70}, Box{72, 96, 2, 5}}) {
    regions.push_back(Region(box, 0));
    regions.back().m_skew = -0.052;
  }
  ZoningState state = Page(std::move(regions));
  EXPECT_EQ(Grouped(state), (std::vector<int>{kNone, 0, kNone, 0, kNone, 0}));
}

// Overlapping boxes are looked up by where they lie on the page, so a pair that shares a single
// column or row must group wherever it lies, right up to the far edges, and beyond the right one.
TEST(RegionGroups, BoxesSharingOneColumnOrRowGroupAnywhereOnThePage) {
  for (int x = 1; x < kPage.width; ++x) {
    SCOPED_TRACE(x);
    ZoningState state = Page({Background(), Region({std::max(0, x - 6), x + 1, 10, 20}, 0),
                              Region({x, x + 12, 15, 25}, 0)});
    EXPECT_EQ(Grouped(state), (std::vector<int>{kNone, 0, 0}));
  }
  for (int y = 1; y < kPage.height - 1; ++y) {
    SCOPED_TRACE(y);
    ZoningState state = Page({Background(), Region({10, 20, std::max(0, y - 6), y + 1}, 0),
                              Region({15, 25, y, kPage.height}, 0)});
    EXPECT_EQ(Grouped(state), (std::vector<int>{kNone, 0, 0}));
  }
}

// In each cluster p grabs q; s was tried before q widened p's rectangle, so it starts a group of
// its own with t, and that group swallows the first, whose q reaches into it. The three clusters
// end with ids 0, 2 and 4, which close up to 0, 1 and 2.
TEST(RegionGroups, MergedGroupsLeaveNoGapsInTheIds) {
  std::vector<RegionRecord> regions{Background(), Region({150, 160, 0, 5}, 0),
                                    Region({155, 165, 0, 5}, 0)};
  for (const int shift : {0, 50}) {
    regions.push_back(Region({shift + 0, shift + 4, 0, 5}, 0));    // p
    regions.push_back(Region({shift + 10, shift + 14, 0, 5}, 0));  // s
    regions.push_back(Region({shift + 3, shift + 12, 0, 5}, 0));   // q
    regions.push_back(Region({shift + 13, shift + 20, 0, 5}, 0));  // t
  }
  ZoningState state = Page(std::move(regions));
  EXPECT_EQ(Grouped(state), (std::vector<int>{kNone, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}));
  EXPECT_EQ(state.m_groupCount, 3);
}

TEST(RegionGroups, NothingChangesWithoutResolution) {
  ZoningState state =
      Page({Background(), Region({10, 40, 10, 30}, 0), Region({30, 60, 20, 40}, 0)});
  state.m_resolution = {0, 75};
  state.m_groupIds = {7};
  EXPECT_EQ(GroupRegions(state), ZS_OK);
  EXPECT_EQ(state.m_groupIds, (std::vector<int>{7}));
  EXPECT_FALSE(state.m_regionsGrouped);
}

// Below half a degree the rectangle stays upright and takes in the member's box.
TEST(RegionGroups, ExtendingAtASmallAngleKeepsTheRectangleUpright) {
  const ZoningState state = Page({Region({20, 30, 5, 15}, 0)});
  OutlinePolygon rectangle{{0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 10}};
  ASSERT_TRUE(ExtendGroupRectangle(state, 0, 0.005235987755982988, rectangle));
  EXPECT_EQ(rectangle, (OutlinePolygon{{0, 15}, {30, 15}, {30, 0}, {0, 0}, {0, 15}}));
}

// The member's own rectangle at tan = 0.1 has the corners (19, 15), (30, 16), (31, 5), (20, 4).
TEST(RegionGroups, ExtendingAtAnAngleTakesInTheTurnedCorners) {
  const ZoningState state = Page({Region({20, 30, 5, 15}, 0)});
  OutlinePolygon rectangle{{25, 10}, {26, 10}, {26, 9}, {25, 9}, {25, 10}};
  ASSERT_TRUE(ExtendGroupRectangle(state, 0, std::atan(0.1), rectangle));
  EXPECT_EQ(rectangle, (OutlinePolygon{{19, 15}, {30, 16}, {31, 5}, {20, 4}, {19, 15}}));
}

TEST(RegionGroups, ExtendingNeedsARectangleAndAValidMember) {
  const ZoningState state = Page({Region({20, 30, 5, 15}, 0)});
  const OutlinePolygon rectangle{{0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 10}};
  OutlinePolygon triangle{{0, 10}, {10, 10}, {10, 0}, {0, 10}};
  EXPECT_FALSE(ExtendGroupRectangle(state, 0, 0, triangle));
  for (const int k : {-1, 1}) {
    OutlinePolygon unchanged = rectangle;
    EXPECT_FALSE(ExtendGroupRectangle(state, k, 0, unchanged));
    EXPECT_EQ(unchanged, rectangle);
  }
}

}  // namespace
}  // namespace vesparol::zoning
