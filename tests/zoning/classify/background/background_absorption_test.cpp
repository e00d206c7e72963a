#include "zoning/classify/background/background_absorption.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "regiontoolkit/outline.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

// A page of 400 x 400 at 100 dpi, its ground region 0, with a panel of 200 x 200 on it as region
// 1: the panel's members hang from the page ground, one parent outside.
ZoningState PageWithPanel() {
  ZoningState state = WhiteGrayPage({400, 400});
  state.m_resolution = {100, 100};
  AddBoxRegion(state, {0, 400, 0, 400}, RegionClass::BACKGROUND, 0).m_isBackgroundLevel = true;
  AddBoxRegion(state, {100, 300, 100, 300}, RegionClass::BACKGROUND, 0).m_isBackgroundLevel = true;
  return state;
}

// A member with a box of 100 x 100 that fills `fill` of it.
void AddMember(ZoningState& state, RegionClass type, int parent, double fill,
               Box box = {150, 250, 150, 250}) {
  RegionRecord region;
  region.m_outline = BoxOutline(box);
  region.m_box = box;
  region.m_area = static_cast<std::int64_t>(fill * static_cast<double>(box.Area()));
  region.m_type = type;
  region.m_parent = parent;
  state.m_regions.push_back(region);
}

// Photo of half its box on the panel: A = 45000, 0.889 of it background, loose fill 0.111 * 0.5.
TEST(BackgroundAbsorption, APanelTakesOverTheLoosePhotoOnIt) {
  ZoningState state = PageWithPanel();
  AddMember(state, RegionClass::PHOTO, 1, 0.5);
  AddMember(state, RegionClass::TEXT, 3, 0.5, {350, 390, 350, 390});  // Beside the panel.
  state.m_groupIds = {kNone, kNone, 4, 7};
  AbsorbBackgroundRectangles(state);
  ASSERT_EQ(state.m_regions.size(), 3u);
  const RegionRecord& panel = state.m_regions[1];
  EXPECT_EQ(panel.m_type, RegionClass::PHOTO);
  EXPECT_FALSE(panel.m_isBackgroundLevel);
  EXPECT_EQ(panel.m_parent, 0);
  EXPECT_EQ(panel.m_box, (Box{100, 300, 100, 300}));
  EXPECT_EQ(panel.m_area, 40000);
  // The region after the photo moved down, its own-parent link and group id with it.
  EXPECT_EQ(state.m_regions[2].m_parent, 2);
  EXPECT_EQ(state.m_groupIds, (std::vector<int>{kNone, kNone, 7}));
}

struct AbsorptionCase {
  const char* name;
  std::int64_t panelArea;  // Of 40000 in the rectangle.
  RegionClass memberType;
  double memberFill;
  RegionClass expected;  // The panel's type afterwards; BACKGROUND when nothing was absorbed.
};

TEST(BackgroundAbsorption, RectangleFillAndMaterialDecide) {
  const AbsorptionCase cases[] = {
      {"fill 0.95", 38000, RegionClass::PHOTO, 0.5, RegionClass::PHOTO},
      {"fill 0.949", 37960, RegionClass::PHOTO, 0.5, RegionClass::BACKGROUND},
      // 0.8 of its box: the fill and the loose fill (0.167 * 0.8 = 0.133) fail, but the mean
      // member of 0.8 square inch over 40000 pixels of rectangle is small.
      {"a dense photo", 40000, RegionClass::PHOTO, 0.8, RegionClass::PHOTO},
      // A drawing is material as well: photo and background are still 0.89.
      {"a small drawing", 40000, RegionClass::DRAWING, 0.5, RegionClass::PHOTO},
      // Photo and background are 0.8: no photo rule, and no drawing.
      {"much text", 40000, RegionClass::TEXT, 1.0, RegionClass::BACKGROUND},
  };
  for (const AbsorptionCase& c : cases) {
    ZoningState state = PageWithPanel();
    state.m_regions[1].m_area = c.panelArea;
    AddMember(state, c.memberType, 1, c.memberFill);
    AbsorbBackgroundRectangles(state);
    EXPECT_EQ(state.m_regions[1].m_type, c.expected) << c.name;
    EXPECT_EQ(state.m_regions.size(), c.expected == RegionClass::BACKGROUND ? 3u : 2u) << c.name;
  }
}

// Drawing that is 0.33 of the material and all of it besides the background.
TEST(BackgroundAbsorption, MostlyDrawingIsAbsorbedAsADrawing) {
  ZoningState state = PageWithPanel();
  AddMember(state, RegionClass::DRAWING, 1, 1.0, {100, 300, 150, 250});
  AbsorbBackgroundRectangles(state);
  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_EQ(state.m_regions[1].m_type, RegionClass::DRAWING);
}

TEST(BackgroundAbsorption, APanelAloneOrHeldFromTwoParentsStays) {
  ZoningState alone = PageWithPanel();
  AbsorbBackgroundRectangles(alone);
  EXPECT_TRUE(alone.m_regions[1].m_isBackgroundLevel);

  // A second photo inside hangs from a region beside the panel: two parents outside.
  ZoningState twoParents = PageWithPanel();
  AddMember(twoParents, RegionClass::PHOTO, 1, 0.5);
  AddMember(twoParents, RegionClass::TEXT, 3, 0.5, {350, 390, 350, 390});
  AddMember(twoParents, RegionClass::PHOTO, 3, 0.5, {110, 140, 110, 140});
  AbsorbBackgroundRectangles(twoParents);
  EXPECT_EQ(twoParents.m_regions.size(), 5u);
  EXPECT_EQ(twoParents.m_regions[1].m_type, RegionClass::BACKGROUND);
}

// Without a parent outside, the members must stay below half the page: panel and photo, 45000
// pixels, are 0.28 of a page of 400 x 400 but half of one of 300 x 300.
TEST(BackgroundAbsorption, WithoutAnOutsideParentThePictureMustBeSmall) {
  for (const int side : {400, 300}) {
    ZoningState state = PageWithPanel();
    state.m_gray = ByteMap({side, side}, 255);
    state.m_regions.erase(state.m_regions.begin());
    state.m_regions[0].m_parent = 0;
    AddMember(state, RegionClass::PHOTO, 0, 0.5);
    AbsorbBackgroundRectangles(state);
    EXPECT_EQ(state.m_regions[0].m_type, side == 400 ? RegionClass::PHOTO : RegionClass::BACKGROUND)
        << side;
  }
}

}  // namespace
}  // namespace vesparol::zoning
