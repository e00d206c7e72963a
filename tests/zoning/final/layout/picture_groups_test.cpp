#include "zoning/final/layout/picture_groups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/shape_record.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

constexpr Size kPage{200, 120};

RegionRecord Region(const Box& box, RegionClass type, int parent = 0) {
  RegionRecord region;
  region.ReplaceShape(*ShapeFromOutline(BoxOutline(box), kPage));
  region.m_type = type;
  region.m_parent = parent;
  region.m_scores[type] = 1;
  return region;
}

RegionRecord Page() {
  RegionRecord page = Region(kPage.Bounds(), RegionClass::BACKGROUND);
  page.m_isBackgroundLevel = true;
  return page;
}

ZoningState State(std::vector<RegionRecord> regions) {
  return WhiteGrayPage(kPage, std::move(regions));
}

// Two photos whose boxes overlap fill their union box: 1600 + 2000 pixels in 80 by 40.
TEST(PictureGroups, TwoPhotosBecomeOnePhotoRectangle) {
  ZoningState state = State({Page(), Region({20, 60, 20, 60}, RegionClass::PHOTO),
                             Region({150, 170, 80, 100}, RegionClass::TEXT),
                             Region({50, 100, 20, 60}, RegionClass::PHOTO)});
  state.m_regions[3].m_orientation = 90;
  EXPECT_EQ(MergePhotoGroups(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_EQ(state.m_regions[1].m_type, RegionClass::TEXT);
  const RegionRecord& photo = state.m_regions[2];
  EXPECT_EQ(photo.m_type, RegionClass::PHOTO);
  EXPECT_EQ(photo.m_box, (Box{20, 100, 20, 60}));
  EXPECT_TRUE(photo.HasRectangleOutline());
  EXPECT_EQ(photo.m_partCount, 0);
  EXPECT_EQ(photo.m_parent, 0);
  EXPECT_EQ(photo.m_orientation, 90);  // 2000 pixels read down the page, 1600 across.
  EXPECT_FALSE(photo.m_excluded);
}

// Members under no region leave the group's photo a root of its own.
TEST(PictureGroups, AGroupWithoutParentBecomesARoot) {
  ZoningState state = State({Page(), Region({20, 60, 20, 60}, RegionClass::PHOTO, kNone),
                             Region({50, 100, 20, 60}, RegionClass::PHOTO, kNone)});
  EXPECT_EQ(MergePhotoGroups(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_EQ(state.m_regions[1].m_box, (Box{20, 100, 20, 60}));
  EXPECT_EQ(state.m_regions[1].m_parent, 1);
}

// The group's skew is the members' mean, each weighing with its area.
TEST(PictureGroups, TheGroupRectangleTakesTheAreaWeightedSkew) {
  ZoningState state = State({Page(), Region({20, 60, 20, 60}, RegionClass::PHOTO),
                             Region({50, 100, 20, 60}, RegionClass::PHOTO)});
  state.m_regions[1].m_skew = 0.02;
  state.m_regions[2].m_skew = -0.01;
  EXPECT_EQ(MergePhotoGroups(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_DOUBLE_EQ(state.m_regions[1].m_skew, (1600 * 0.02 + 2000 * -0.01) / 3600);
}

// Shares of the group's area by type, and how well the group fills its box. Photos of 1600 and
// 2000 pixels; a third member lies on the first photo.
TEST(PictureGroups, OnlyGroupsThatAreMostlyPhotoAndFillTheirBoxMerge) {
  struct Case {
    const char* name;
    RegionClass secondType;
    Box secondBox;
    RegionClass thirdType;
    Box thirdBox;
    int thirdParts;
    bool merged;
  };
  constexpr Box kSmall{30, 40, 30, 40};
  constexpr Box kLarge{30, 50, 30, 40};
  const Case cases[] = {
      // Drawings of more than half the photos' area: 3 p < 2 q.
      {"drawing", RegionClass::DRAWING, {50, 100, 20, 60}, RegionClass::PHOTO, kSmall, 0, false},
      // 200 of 3800 pixels are 5.3 %, 100 of 3700 2.7 %.
      {"much text", RegionClass::PHOTO, {50, 100, 20, 60}, RegionClass::TEXT, kLarge, 1, false},
      {"short text", RegionClass::PHOTO, {50, 100, 20, 60}, RegionClass::TEXT, kSmall, 3, true},
      {"long text", RegionClass::PHOTO, {50, 100, 20, 60}, RegionClass::TEXT, kSmall, 4, false},
      // 3300 of 70 by 70 pixels.
      {"sparse", RegionClass::PHOTO, {50, 90, 50, 90}, RegionClass::PHOTO, kSmall, 0, false},
      {"photos", RegionClass::PHOTO, {50, 100, 20, 60}, RegionClass::PHOTO, kSmall, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegionRecord third = Region(c.thirdBox, c.thirdType);
    third.m_partCount = c.thirdParts;
    ZoningState state = State({Page(), Region({20, 60, 20, 60}, RegionClass::PHOTO),
                               Region(c.secondBox, c.secondType), third});
    EXPECT_EQ(MergePhotoGroups(state), ZS_OK);
    EXPECT_EQ(state.m_regions.size(), c.merged ? 2u : 4u);
    if (!c.merged) {
      EXPECT_EQ(state.m_groupIds, (std::vector<int>(4, kNone)));
    }
  }
}

// The regions after a merged group move down, and their group comes next.
TEST(PictureGroups, EveryGroupOfTheListIsLookedAt) {
  ZoningState state = State({Page(), Region({20, 60, 20, 60}, RegionClass::PHOTO),
                             Region({50, 100, 20, 60}, RegionClass::PHOTO),
                             Region({110, 150, 70, 110}, RegionClass::PHOTO),
                             Region({140, 190, 70, 110}, RegionClass::PHOTO)});
  EXPECT_EQ(MergePhotoGroups(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_EQ(state.m_regions[1].m_box, (Box{20, 100, 20, 60}));
  EXPECT_EQ(state.m_regions[2].m_box, (Box{110, 190, 70, 110}));
}

}  // namespace
}  // namespace vesparol::zoning
