#include "zoning/final/postpass/enclosing_background.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/scan_conversion.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

constexpr Size kPage{60, 40};

// A white gray page at 75 dpi with no regions yet.
ZoningState BlankPage() { return WhiteGrayPage(kPage); }

std::vector<int> Parents(const ZoningState& state) {
  std::vector<int> parents;
  for (const RegionRecord& region : state.m_regions) parents.push_back(region.m_parent);
  return parents;
}

void ExpectPageBackgroundSettings(const RegionRecord& background) {
  EXPECT_EQ(background.m_type, RegionClass::BACKGROUND);
  EXPECT_EQ(background.m_subType, 1);
  EXPECT_TRUE(background.m_isBackgroundLevel);
  EXPECT_FALSE(background.m_isContainer);
  EXPECT_EQ(background.m_colourCode, 2);
  EXPECT_EQ(background.m_textSize, -1);
  EXPECT_EQ(background.m_level, 0);
  EXPECT_TRUE(background.m_final);
  EXPECT_EQ(background.m_scores[RegionClass::PHOTO], 0.0);
  EXPECT_EQ(background.m_parent, 0);
  EXPECT_EQ(background.m_link, 0);
  EXPECT_EQ(background.m_container, 0);
  EXPECT_EQ(background.m_index, 0);
  EXPECT_TRUE(background.HasHistograms());
}

TEST(EnclosingBackground, OneRegionIsLeftAlone) {
  ZoningState state = BlankPage();
  AddBoxRegion(state, {5, 15, 5, 15}, RegionClass::TEXT);
  EXPECT_EQ(EnsureBackgroundRegion(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 1u);
  EXPECT_EQ(state.m_regions[0].m_type, RegionClass::TEXT);
}

// Text 1 hangs from text 0 and links to nothing; the group ids shift with the regions. A colour
// region counts towards the new background's colour only while it is kept.
TEST(EnclosingBackground, WithoutAKeptBackgroundTheWholeImageGoesInFront) {
  for (const bool colourExcluded : {false, true}) {
    ZoningState state = BlankPage();
    AddBoxRegion(state, {5, 15, 5, 15}, RegionClass::TEXT);
    AddBoxRegion(state, {20, 30, 5, 15}, RegionClass::TEXT, 0);
    RegionRecord& sheet = AddBoxRegion(state, {35, 55, 5, 35}, RegionClass::BACKGROUND);
    sheet.m_colour = true;
    sheet.m_excluded = colourExcluded;
    if (!colourExcluded) sheet.m_type = RegionClass::PHOTO;
    state.m_groupIds = {4, 4, kNone};
    ASSERT_EQ(EnsureBackgroundRegion(state), ZS_OK);
    ASSERT_EQ(state.m_regions.size(), 4u);
    const RegionRecord& background = state.m_regions[0];
    ExpectPageBackgroundSettings(background);
    EXPECT_EQ(background.m_box, kPage.Bounds());
    EXPECT_EQ(background.m_outline, BoxOutline(kPage.Bounds()));
    EXPECT_EQ(background.m_area, 60 * 40);
    EXPECT_EQ(background.m_colour, !colourExcluded);
    EXPECT_EQ(state.m_regions[1].m_box, (Box{5, 15, 5, 15}));
    EXPECT_EQ(Parents(state), (std::vector<int>{0, 1, 1, 3}));
    EXPECT_EQ(state.m_regions[2].m_link, kNone);
    EXPECT_EQ(state.m_regions[3].m_index, 3);
    EXPECT_EQ(state.m_groupIds, (std::vector<int>{kNone, 4, 4, kNone}));
  }
}

// Six regions inside the background at 3; their parents 3, 1 and 5 become 0, 2 and 5.
TEST(EnclosingBackground, AnEnclosingBackgroundMovesToTheFrontUnchanged) {
  ZoningState state = BlankPage();
  AddBoxRegion(state, {5, 10, 5, 10}, RegionClass::TEXT, 3);
  AddBoxRegion(state, {12, 18, 5, 10}, RegionClass::TEXT, 3);
  AddBoxRegion(state, {20, 25, 5, 10}, RegionClass::TEXT, 1);
  RegionRecord& main = AddBoxRegion(state, {2, 58, 2, 38}, RegionClass::BACKGROUND, 3);
  main.m_subType = 0;
  main.m_textSize = 12;
  AddBoxRegion(state, {30, 35, 5, 10}, RegionClass::TEXT, 5);
  AddBoxRegion(state, {40, 45, 5, 10}, RegionClass::PHOTO, 3).m_link = 4;
  state.m_groupIds = {0, 1, 2, kNone, 3, 4};
  ASSERT_EQ(EnsureBackgroundRegion(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 6u);
  const RegionRecord& front = state.m_regions[0];
  EXPECT_EQ(front.m_box, (Box{2, 58, 2, 38}));
  EXPECT_EQ(front.m_outline, BoxOutline({2, 58, 2, 38}));
  EXPECT_EQ(front.m_textSize, 12);  // Not rebuilt, so it keeps its own facts.
  EXPECT_EQ(Parents(state), (std::vector<int>{0, 0, 0, 2, 5, 0}));
  EXPECT_EQ(state.m_regions[5].m_link, 4);
  EXPECT_EQ(state.m_regions[1].m_box, (Box{5, 10, 5, 10}));
  EXPECT_EQ(state.m_groupIds, (std::vector<int>{kNone, 0, 1, 2, 3, 4}));
  for (int k = 0; k < 6; ++k) EXPECT_EQ(state.m_regions[k].m_index, k);
}

// The background at 0 covers 40 x 40; a photo reaches 10 columns out of it on rows 10 to 19.
TEST(EnclosingBackground, ARegionStickingOutRebuildsTheBackgroundAroundTheUnion) {
  ZoningState state = BlankPage();
  RegionRecord& main = AddBoxRegion(state, {0, 40, 0, 40}, RegionClass::BACKGROUND);
  main.m_textSize = 12;
  main.m_colour = true;
  AddBoxRegion(state, {30, 50, 10, 20}, RegionClass::PHOTO, 0);
  ASSERT_EQ(EnsureBackgroundRegion(state), ZS_OK);
  const RegionRecord& background = state.m_regions[0];
  ExpectPageBackgroundSettings(background);
  EXPECT_TRUE(background.m_colour);  // Kept, though no other region is colour.
  EXPECT_EQ(background.m_box, (Box{0, 50, 0, 40}));
  EXPECT_EQ(background.m_area, 40 * 40 + 10 * 10);
  EXPECT_EQ(
      background.m_outline,
      (OutlinePolygon{
          {0, 0}, {40, 0}, {40, 10}, {50, 10}, {50, 20}, {40, 20}, {40, 40}, {0, 40}, {0, 0}}));
  EXPECT_EQ(state.m_regions[1].m_parent, 0);
}

// Sharing neither rows nor columns, the two stay apart even with the spans between them filled.
TEST(EnclosingBackground, AUnionThatFallsApartBecomesTheWholeImage) {
  ZoningState state = BlankPage();
  AddBoxRegion(state, {0, 20, 0, 20}, RegionClass::BACKGROUND);
  AddBoxRegion(state, {40, 60, 30, 40}, RegionClass::PHOTO);
  ASSERT_EQ(EnsureBackgroundRegion(state), ZS_OK);
  EXPECT_EQ(state.m_regions[0].m_outline, BoxOutline(kPage.Bounds()));
  EXPECT_EQ(state.m_regions[0].m_area, 60 * 40);
}

// The excluded text outside starts the rebuild, but the union is the background's own square.
TEST(EnclosingBackground, AnExcludedRegionOutsideNeitherWidensNorJoinsTheUnion) {
  ZoningState state = BlankPage();
  RegionRecord& main = AddBoxRegion(state, {0, 40, 0, 40}, RegionClass::BACKGROUND);
  main.m_textSize = 12;
  AddBoxRegion(state, {10, 20, 10, 20}, RegionClass::TEXT, 0);
  AddBoxRegion(state, {45, 55, 0, 10}, RegionClass::TEXT, 0).m_excluded = true;
  ASSERT_EQ(EnsureBackgroundRegion(state), ZS_OK);
  const RegionRecord& background = state.m_regions[0];
  EXPECT_EQ(background.m_textSize, -1);  // Rebuilt.
  EXPECT_EQ(background.m_outline, BoxOutline({0, 40, 0, 40}));
  EXPECT_EQ(background.m_area, 40 * 40);
}

struct MainBackgroundCase {
  const char* name;
  std::vector<std::int64_t> backgroundAreas;  // At 1, 4 and, when given, 6.
  int expectedFrom;                           // The old index of the main background.
};

// The backgrounds share one box, so each holds every other region and none is rebuilt; the
// areas alone decide. Each region is told apart by its level, set to its old index.
TEST(EnclosingBackground, TheLargestBackgroundWinsAndTheLastOneBreaksATie) {
  const MainBackgroundCase cases[] = {
      {"tie, the last background among the largest", {900, 900}, 4},
      {"tie, a smaller background last", {900, 900, 500}, 1},
      {"strictly larger first", {901, 900}, 1},
      {"strictly larger later", {900, 901, 500}, 4},
  };
  for (const MainBackgroundCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = BlankPage();
    for (int k = 0; k <= 6; ++k) {
      const int slot = k == 1 ? 0 : (k == 4 ? 1 : (k == 6 ? 2 : kNone));
      const bool background = slot != kNone && slot < std::ssize(c.backgroundAreas);
      RegionRecord& region =
          AddBoxRegion(state, background ? Box{2, 58, 2, 38} : Box{10, 12, 10, 12},
                       background ? RegionClass::BACKGROUND : RegionClass::TEXT);
      region.m_level = k;
      if (background) region.m_area = c.backgroundAreas[slot];
    }
    ASSERT_EQ(EnsureBackgroundRegion(state), ZS_OK);
    EXPECT_EQ(state.m_regions[0].m_level, c.expectedFrom);
  }
}

// Backgrounds other than the main one hang from it unless another background or a container
// holds them.
TEST(EnclosingBackground, OtherBackgroundsHangFromThePageUnlessSomethingHoldsThem) {
  ZoningState state = BlankPage();
  AddBoxRegion(state, {0, 60, 0, 40}, RegionClass::BACKGROUND);
  AddBoxRegion(state, {2, 20, 2, 20}, RegionClass::BACKGROUND);     // 1: its own parent.
  AddBoxRegion(state, {25, 35, 2, 12}, RegionClass::TEXT);          // 2
  AddBoxRegion(state, {26, 30, 3, 8}, RegionClass::BACKGROUND, 2);  // 3: under text.
  AddBoxRegion(state, {40, 58, 2, 20}, RegionClass::DRAWING).m_isContainer = true;  // 4
  AddBoxRegion(state, {41, 50, 3, 10}, RegionClass::BACKGROUND, 4);    // 5: in a container.
  AddBoxRegion(state, {3, 10, 3, 10}, RegionClass::BACKGROUND, 1);     // 6: on a background.
  AddBoxRegion(state, {50, 55, 30, 35}, RegionClass::BACKGROUND, 99);  // 7: no such parent.
  ASSERT_EQ(EnsureBackgroundRegion(state), ZS_OK);
  EXPECT_EQ(Parents(state), (std::vector<int>{0, 0, 2, 0, 4, 4, 1, 0}));
}

}  // namespace
}  // namespace vesparol::zoning
