#include "zoning/final/containers/sub_zoning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/drawn_map.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {
namespace {

// At 75 dpi a square inch is 5625 pixels.
constexpr Size kPage{150, 150};
constexpr Box kPanel{20, 120, 20, 120};  // 10000 pixels, 1.78 square inches.
constexpr std::uint8_t kPanelGray = 200;
constexpr int kPanelLevel = 7;  // [180, 210).

ZoningState Page() {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kPage, 255);
  state.m_levelCount = kLevelCount;
  state.m_levelThresholds = {30, 60, 90, 120, 150, 180, 210, 240};
  state.m_stage = 2;
  return state;
}

void PaintGray(ZoningState& state, const Box& box, std::uint8_t gray) {
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) state.m_gray.At(x, y) = gray;
  }
}

RegionRecord BoxRegion(const Box& box, int parent) {
  RegionRecord region;
  region.ReplaceShape(test::BoxShape(box));
  region.m_parent = parent;
  return region;
}

RegionRecord Container(const Box& box, int parent, int parts) {
  RegionRecord region = BoxRegion(box, parent);
  region.m_isContainer = true;
  region.m_partCount = parts;
  region.m_level = kPanelLevel;
  return region;
}

// Page root, then a panel container, then its members.
ZoningState PanelWith(const std::vector<Box>& members, int parts = 1) {
  ZoningState state = Page();
  PaintGray(state, kPanel, kPanelGray);
  state.m_regions = {BoxRegion(kPage.Bounds(), 0), Container(kPanel, 0, parts)};
  for (const Box& box : members) {
    PaintGray(state, box, 0);
    state.m_regions.push_back(BoxRegion(box, 1));
  }
  return state;
}

ZoningStatus FindNothing(ZoningState&) { return ZS_OK; }

// ---- Containers of text.

TEST(SubZoneContainers, TextAlikeInSizeDissolvesTheContainer) {
  struct Case {
    bool fromText;
    int textSize;
    bool dissolved;
  };
  // The container's text is 10 high; a difference of 4 is still alike.
  const Case cases[] = {
      {true, 14, true}, {true, 6, true}, {true, 15, false}, {true, -1, true}, {false, 10, false}};
  for (const Case& c : cases) {
    ZoningState state = PanelWith({{30, 60, 30, 40}, {30, 60, 50, 60}}, 3);
    state.m_regions[1].m_textSize = 10;
    for (int j : {2, 3}) state.m_regions[j].m_fromText = true;
    state.m_regions[3].m_fromText = c.fromText;
    state.m_regions[3].m_textSize = c.textSize;

    ASSERT_EQ(SubZoneContainers(state, FindNothing), ZS_OK);
    if (c.dissolved) {
      EXPECT_EQ(state.m_regions.size(), 2u) << c.textSize;
      EXPECT_FALSE(state.m_regions[1].m_isContainer);
    } else {
      // Rebuilt: the two lines' 600 pixels leave it.
      ASSERT_EQ(state.m_regions.size(), 4u) << c.textSize;
      EXPECT_TRUE(state.m_regions[1].m_isContainer);
      EXPECT_EQ(state.m_regions[1].m_area, 10000 - 600);
    }
  }
}

// ---- Containers judged by their tone.

TEST(SubZoneContainers, AContainerOffItsLevelOrSmallIsDissolved) {
  ZoningState offLevel = PanelWith({{30, 40, 30, 40}});
  offLevel.m_regions[1].m_level = 1;  // [0, 30), where the panel has hardly a pixel.
  ASSERT_EQ(SubZoneContainers(offLevel, FindNothing), ZS_OK);
  EXPECT_EQ(offLevel.m_regions.size(), 2u);
  EXPECT_FALSE(offLevel.m_regions[1].m_isContainer);

  ZoningState small = PanelWith({{30, 40, 30, 40}});
  small.m_regions[1].m_area = 2812;  // Just below half a square inch.
  ASSERT_EQ(SubZoneContainers(small, FindNothing), ZS_OK);
  EXPECT_EQ(small.m_regions.size(), 2u);
  EXPECT_FALSE(small.m_regions[1].m_isContainer);
}

TEST(SubZoneContainers, AnEmptyPanelOnlyStopsBeingAContainer) {
  ZoningState state = PanelWith({});
  ASSERT_EQ(SubZoneContainers(state, FindNothing), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_FALSE(state.m_regions[1].m_isContainer);
  EXPECT_EQ(state.m_regions[1].m_area, 10000);
}

TEST(SubZoneContainers, APanelWithALargeMemberKeepsItAndLosesItsPixels) {
  // 0.49 of the panel: no layout of its own.
  ZoningState state = PanelWith({{30, 100, 30, 100}});
  ASSERT_EQ(SubZoneContainers(state, FindNothing), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 3u);
  const RegionRecord& panel = state.m_regions[1];
  EXPECT_TRUE(panel.m_isContainer);
  // The member grows through the panel's own tone across every row and column it meets, which
  // here is all of them; only the rim comes back.
  EXPECT_EQ(panel.m_area, 2 * 100 + 2 * 98);
  EXPECT_EQ(panel.m_histograms[0][0], 4900);  // The member's ink still counts for the panel.
}

// ---- Zoning again.

// The zones a second engine finds on a crop, in its own coordinates.
struct CropFinding {
  static inline int calls = 0;
  static inline bool nestedMayRezone = false;
};

ZoningStatus FindTwoZones(ZoningState& crop) {
  ++CropFinding::calls;
  CropFinding::nestedMayRezone = !crop.m_noSubZoning;
  RegionRecord inside = BoxRegion({10, 30, 10, 30}, 0);
  inside.m_fromText = true;
  RegionRecord atEdge = BoxRegion({0, 10, 40, 50}, 1);
  atEdge.m_borderTouchCount = 1;
  crop.m_regions = {inside, atEdge};
  return ZS_OK;
}

ZoningStatus FailToZone(ZoningState&) { return ZS_FAILED; }

// Two small pieces covering 7 percent of the panel.
const std::vector<Box> kScatteredPieces{{30, 40, 30, 40}, {60, 90, 60, 80}};

TEST(SubZoneContainers, ScatteredMembersAreReplacedByTheCropsZonesOffItsEdge) {
  CropFinding::calls = 0;
  ZoningState state = PanelWith(kScatteredPieces);
  ASSERT_EQ(SubZoneContainers(state, FindTwoZones), ZS_OK);
  EXPECT_EQ(CropFinding::calls, 1);
  EXPECT_FALSE(CropFinding::nestedMayRezone);
  EXPECT_FALSE(state.m_noSubZoning);
  ASSERT_EQ(state.m_regions.size(), 3u);
  const RegionRecord& panel = state.m_regions[1];
  EXPECT_TRUE(panel.m_isContainer);
  EXPECT_FALSE(panel.m_excluded);
  const RegionRecord& zone = state.m_regions[2];
  EXPECT_EQ(zone.m_box, (Box{30, 50, 30, 50}));
  EXPECT_EQ(zone.m_parent, 1);
}

TEST(SubZoneContainers, AFailedCropZoningStopsThePass) {
  ZoningState state = PanelWith(kScatteredPieces);
  EXPECT_EQ(SubZoneContainers(state, FailToZone), ZS_FAILED);
  EXPECT_EQ(state.m_regions.size(), 2u);  // The members were gone before.
}

TEST(SubZoneContainers, AContainerVisitedAfterZoningAgainLosesTheZonesAddedInsideIt) {
  ZoningState state = PanelWith(kScatteredPieces);
  // An outer block of text holds the panel, which lies at index 1 before it.
  RegionRecord outer = Container({10, 140, 10, 140}, 0, 3);
  outer.m_textSize = 0;
  state.m_regions.insert(state.m_regions.begin() + 2, outer);
  state.m_regions[1].m_parent = 2;
  state.m_regions[1].m_fromText = true;
  for (int j : {3, 4}) state.m_regions[j].m_parent = 1;
  // A last container along the bottom edge, empty and small: a visit clears its flag.
  state.m_regions.push_back(Container({0, 150, 141, 150}, 0, 1));

  ASSERT_EQ(SubZoneContainers(state, FindTwoZones), ZS_OK);
  // The panel and the zone appended for it went with the outer block's members.
  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_EQ(state.m_regions[1].m_box, (Box{10, 140, 10, 140}));
  EXPECT_FALSE(state.m_regions[1].m_isContainer);
  // The appended zone lay past the visits, so its removal does not cut them short.
  EXPECT_FALSE(state.m_regions[2].m_isContainer);
}

// ---- Merging and promotion.

TEST(SubZoneContainers, AMemberReachingOutIsUnitedAndEveryMemberRemoved) {
  ZoningState state = PanelWith({{100, 140, 50, 60}, {30, 40, 30, 40}});
  ASSERT_EQ(SubZoneContainers(state, FindNothing), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_FALSE(state.m_regions[1].m_isContainer);
  EXPECT_EQ(state.m_regions[1].m_box, (Box{20, 140, 20, 120}));
}

TEST(SubZoneContainers, ABackgroundLevelHoldingOnePictureBecomesItsContainer) {
  ZoningState state = Page();
  state.m_regions = {BoxRegion(kPage.Bounds(), 0), BoxRegion({20, 60, 20, 60}, 0),
                     BoxRegion({25, 55, 25, 55}, 1)};
  state.m_regions[1].m_isBackgroundLevel = true;
  ASSERT_EQ(SubZoneContainers(state, FindNothing), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_TRUE(state.m_regions[1].m_isContainer);
  EXPECT_FALSE(state.m_regions[1].m_isBackgroundLevel);
}

TEST(SubZoneContainers, WithoutAUnitNothingChanges) {
  ZoningState state = PanelWith({{30, 40, 30, 40}});
  state.m_resolution = {0, 0};
  ASSERT_EQ(SubZoneContainers(state, FindNothing), ZS_OK);
  EXPECT_EQ(state.m_regions.size(), 3u);
  EXPECT_TRUE(state.m_regions[1].m_isContainer);
}

}  // namespace
}  // namespace vesparol::zoning
