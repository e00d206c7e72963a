#include "zoning/classify/background_merge.h"

#include <gtest/gtest.h>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_measures.h"

namespace vesparol::zoning {
namespace {

// A gray page of 300 x 300 at 75 dpi (a square inch is 5625 pixels) with the ground of a picture
// as region 0: a panel of 100 x 100, its own parent, of the same gray as what touches it.
ZoningState PageWithGround() {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap({300, 300}, 200);
  state.m_grid.m_cellWidth = 5;
  state.m_grid.m_cellHeight = 5;
  RegionRecord ground;
  ground.m_outline = BoxOutline({50, 150, 50, 150});
  ground.m_runs = ScanConvertPolygon(ground.m_outline, 300);
  ground.m_box = {50, 150, 50, 150};
  ground.m_area = 10000;
  ground.m_isBackgroundLevel = true;
  ground.m_type = RegionClass::BACKGROUND;
  ground.m_level = 3;
  state.m_regions.push_back(ground);
  return state;
}

// Its histograms are left to be built.
void AddRegion(ZoningState& state, const Box& box, RegionClass type) {
  RegionRecord region;
  region.m_outline = BoxOutline(box);
  region.m_runs = ScanConvertPolygon(region.m_outline, 300);
  region.m_box = box;
  region.m_area = box.Area();
  region.m_type = type;
  region.m_parent = static_cast<int>(state.m_regions.size());
  state.m_regions.push_back(region);
}

// Of the ground's gray, photo and background throughout: merged with no veto asked.
TEST(BackgroundMerge, APhotoAlongTheGroundsSideMergesIntoIt) {
  ZoningState state = PageWithGround();
  AddRegion(state, {150, 200, 50, 100}, RegionClass::PHOTO);
  state.m_groupIds = {kNone, 2};
  ASSERT_EQ(MergeBackgroundGroups(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 1u);
  const RegionRecord& merged = state.m_regions[0];
  EXPECT_EQ(merged.m_type, RegionClass::PHOTO);
  EXPECT_FALSE(merged.m_isBackgroundLevel);
  EXPECT_EQ(merged.m_box, (Box{50, 200, 50, 150}));
  EXPECT_EQ(merged.m_area, 12500);
  EXPECT_EQ(std::ssize(merged.m_outline), 7);  // An L of six corners.
  EXPECT_EQ(RunShapeArea(merged.m_runs, {300, 300}), 12500);
  ASSERT_EQ(merged.m_histograms.size(), 1u);
  EXPECT_EQ(merged.m_histograms[0][200], 12500);
  EXPECT_EQ(state.m_groupIds, (std::vector<int>{kNone}));
}

// Corners touch, but no pixel side is shared: a trace from the ground would leave the photo out.
TEST(BackgroundMerge, ARegionMeetingTheGroundAtACornerDoesNotJoin) {
  ZoningState state = PageWithGround();
  AddRegion(state, {150, 200, 150, 200}, RegionClass::PHOTO);
  ASSERT_EQ(MergeBackgroundGroups(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_TRUE(state.m_regions[0].m_isBackgroundLevel);
  EXPECT_EQ(state.m_regions[0].m_area, 10000);
}

// The photo inside changes nothing of the outline, the second joins through the first.
TEST(BackgroundMerge, RegionsJoinThroughOneAnother) {
  ZoningState state = PageWithGround();
  AddRegion(state, {80, 100, 80, 100}, RegionClass::PHOTO);
  AddRegion(state, {200, 230, 50, 100}, RegionClass::PHOTO);  // Touches only the next one.
  AddRegion(state, {150, 200, 50, 100}, RegionClass::PHOTO);
  ASSERT_EQ(MergeBackgroundGroups(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 1u);
  EXPECT_EQ(state.m_regions[0].m_box, (Box{50, 230, 50, 150}));
  EXPECT_EQ(state.m_regions[0].m_area, 10000 + 2500 + 1500);
}

// Ground and background with sub-typed drawing pieces stay background.
TEST(BackgroundMerge, BackgroundWithDrawingPiecesStaysBackground) {
  ZoningState state = PageWithGround();
  AddRegion(state, {150, 200, 50, 100}, RegionClass::BACKGROUND);
  AddRegion(state, {50, 60, 150, 160}, RegionClass::DRAWING);
  state.m_regions[2].m_subType = 1;
  ASSERT_EQ(MergeBackgroundGroups(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 1u);
  EXPECT_EQ(state.m_regions[0].m_type, RegionClass::BACKGROUND);
}

}  // namespace
}  // namespace vesparol::zoning
