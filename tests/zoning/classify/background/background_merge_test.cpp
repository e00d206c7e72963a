#include "zoning/classify/background/background_merge.h"

#include <gtest/gtest.h>

#include <optional>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_measures.h"
#include "zoning/support/drawn_state.h"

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
  RegionRecord& ground = AddBoxRegion(state, {50, 150, 50, 150}, RegionClass::BACKGROUND);
  ground.m_isBackgroundLevel = true;
  ground.m_level = 3;
  return state;
}

// Of the ground's gray, photo and background throughout: merged with no veto asked.
TEST(BackgroundMerge, APhotoAlongTheGroundsSideMergesIntoIt) {
  ZoningState state = PageWithGround();
  AddBoxRegion(state, {150, 200, 50, 100}, RegionClass::PHOTO);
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
  AddBoxRegion(state, {150, 200, 150, 200}, RegionClass::PHOTO);
  ASSERT_EQ(MergeBackgroundGroups(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_TRUE(state.m_regions[0].m_isBackgroundLevel);
  EXPECT_EQ(state.m_regions[0].m_area, 10000);
}

// The photo inside changes nothing of the outline, the second joins through the first.
TEST(BackgroundMerge, RegionsJoinThroughOneAnother) {
  ZoningState state = PageWithGround();
  AddBoxRegion(state, {80, 100, 80, 100}, RegionClass::PHOTO);
  AddBoxRegion(state, {200, 230, 50, 100}, RegionClass::PHOTO);  // Touches only the next one.
  AddBoxRegion(state, {150, 200, 50, 100}, RegionClass::PHOTO);
  ASSERT_EQ(MergeBackgroundGroups(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 1u);
  EXPECT_EQ(state.m_regions[0].m_box, (Box{50, 230, 50, 150}));
  EXPECT_EQ(state.m_regions[0].m_area, 10000 + 2500 + 1500);
}

// Ground and background with sub-typed drawing pieces stay background.
TEST(BackgroundMerge, BackgroundWithDrawingPiecesStaysBackground) {
  ZoningState state = PageWithGround();
  AddBoxRegion(state, {150, 200, 50, 100}, RegionClass::BACKGROUND);
  AddBoxRegion(state, {50, 60, 150, 160}, RegionClass::DRAWING);
  state.m_regions[2].m_subType = 1;
  ASSERT_EQ(MergeBackgroundGroups(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 1u);
  EXPECT_EQ(state.m_regions[0].m_type, RegionClass::BACKGROUND);
}

constexpr Colour kDarker{.gray = 50};

// A darker photo on the ground, so not of its gray: photo and background throughout, and little
// of anything else, it passes the photo rule for little material and then meets the position
// vetoes. Lying well inside the ground, more than a cell from each side, it is taken for a photo
// on the page ground, unless a region beyond the ground lifts the veto: any region for the first
// test, a region typed background for the second, which sums the members well inside only up to
// it. A vetoed group still merges by the drawing rule for little material, which has no vetoes:
// it is background wherever it is not photo, 96 % of it.
TEST(BackgroundMerge, AMemberWellInsideTheGroundIsVetoedUntilSomethingLiesBeyond) {
  struct Case {
    const char* name;
    Box photo;
    std::optional<RegionClass> beyond;
    RegionClass type;
  };
  const Case cases[] = {
      {"alone well inside", {80, 100, 80, 100}, std::nullopt, RegionClass::DRAWING},
      {"text beyond the ground", {80, 100, 80, 100}, RegionClass::TEXT, RegionClass::DRAWING},
      {"background beyond the ground",
       {80, 100, 80, 100},
       RegionClass::BACKGROUND,
       RegionClass::PHOTO},
      {"within a cell of the ground's side", {52, 80, 80, 100}, std::nullopt, RegionClass::PHOTO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = PageWithGround();
    Paint(state, c.photo, kDarker);
    AddBoxRegion(state, c.photo, RegionClass::PHOTO);
    if (c.beyond) AddBoxRegion(state, {250, 280, 250, 280}, *c.beyond);
    const std::size_t count = state.m_regions.size();
    ASSERT_EQ(MergeBackgroundGroups(state), ZS_OK);
    EXPECT_EQ(state.m_regions.size(), count - 1);
    EXPECT_EQ(state.m_regions[0].m_type, c.type);
  }
}

// A ground at level 0 that covers the page, held from one parent outside it (a junk region).
// Its drawing strip along the top makes over half a square inch of material beside the photo,
// so the photo rule for much material applies, with few members beside the ground; its vetoes
// stop a ground that is the whole page, or 95 % of it with members and photo of less than half
// its area. A ground typed background still merges by the drawing rule for little material,
// which has no vetoes; one typed photo counts as photo itself, and only the first veto holds.
TEST(BackgroundMerge, APageSizedGroundAtLevelZeroIsVetoed) {
  struct Case {
    const char* name;
    int groundRows;
    int level;
    RegionClass groundType;
    std::optional<RegionClass> merged;
  };
  constexpr RegionClass kBackground = RegionClass::BACKGROUND;
  constexpr RegionClass kPhoto = RegionClass::PHOTO;
  const Case cases[] = {
      {"the whole page at level 1", 300, 1, kBackground, kPhoto},
      {"the whole page at level 0", 300, 0, kBackground, RegionClass::DRAWING},
      {"95 % of the page at level 0", 285, 0, kBackground, RegionClass::DRAWING},
      {"94.7 % of the page at level 0", 284, 0, kBackground, kPhoto},
      {"a photo ground, the whole page at level 1", 300, 1, kPhoto, kPhoto},
      {"a photo ground, the whole page at level 0", 300, 0, kPhoto, std::nullopt},
      {"a photo ground, 95 % of the page at level 0", 285, 0, kPhoto, kPhoto},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = PageWithGround();
    RegionRecord& ground = state.m_regions[0];
    const Box box{0, 300, 0, c.groundRows};
    ground.m_outline = BoxOutline(box);
    ground.m_runs = ScanConvertPolygon(ground.m_outline, 300);
    ground.m_box = box;
    ground.m_area = box.Area();
    ground.m_level = c.level;
    ground.m_type = c.groundType;
    Paint(state, {0, 100, 0, 30}, kDarker);
    Paint(state, {150, 170, 150, 170}, kDarker);
    AddBoxRegion(state, {0, 100, 0, 30}, RegionClass::DRAWING);
    AddBoxRegion(state, {150, 170, 150, 170}, RegionClass::PHOTO);
    AddBoxRegion(state, {280, 290, 200, 210}, RegionClass::JUNK);
    state.m_regions[2].m_parent = 3;
    ASSERT_EQ(MergeBackgroundGroups(state), ZS_OK);
    if (!c.merged) {
      EXPECT_EQ(state.m_regions.size(), 4u);
      EXPECT_TRUE(state.m_regions[0].m_isBackgroundLevel);
      continue;
    }
    ASSERT_EQ(state.m_regions.size(), 2u);
    EXPECT_EQ(state.m_regions[0].m_type, *c.merged);
    EXPECT_EQ(state.m_regions[0].m_parent, 1);  // The junk region, moved down two places.
  }
}

// A ground with a notch from its top edge, and a photo filling the notch's lower part: its box
// lies well inside the ground's, its outline outside the ground's. Nothing then lies beyond the
// ground, so the group is vetoed, although no member is counted as well inside the outline.
TEST(BackgroundMerge, EverythingWellInsideTheGroundsBoxIsVetoedWhateverItsOutline) {
  ZoningState state = PageWithGround();
  RegionRecord& ground = state.m_regions[0];
  ground.m_outline = {{50, 50},  {80, 50},   {80, 100}, {120, 100}, {120, 50},
                      {150, 50}, {150, 150}, {50, 150}, {50, 50}};
  ground.m_runs = ScanConvertPolygon(ground.m_outline, 300);
  ground.m_area = 8000;
  const Box photo{80, 120, 60, 100};
  Paint(state, photo, kDarker);
  AddBoxRegion(state, photo, RegionClass::PHOTO);
  ASSERT_EQ(MergeBackgroundGroups(state), ZS_OK);
  EXPECT_EQ(state.m_regions.size(), 2u);
  EXPECT_TRUE(state.m_regions[0].m_isBackgroundLevel);
  // A region beyond the ground lifts the veto.
  AddBoxRegion(state, {250, 280, 250, 280}, RegionClass::TEXT);
  ASSERT_EQ(MergeBackgroundGroups(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_EQ(state.m_regions[0].m_type, RegionClass::PHOTO);
  EXPECT_EQ(state.m_regions[0].m_area, 9600);
}

}  // namespace
}  // namespace vesparol::zoning
