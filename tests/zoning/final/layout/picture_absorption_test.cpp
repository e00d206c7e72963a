#include "zoning/final/layout/picture_absorption.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/shape_record.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

constexpr Size kPage{200, 120};
constexpr Box kPicture{20, 80, 20, 70};  // 60 by 50: 3000 pixels.

// A box with a square bite out of its top-right corner: no rectangle outline, but close to one.
OutlinePolygon Bitten(const Box& box, int bite) {
  return {{box.x0, box.y0},        {box.x1 - bite, box.y0}, {box.x1 - bite, box.y0 + bite},
          {box.x1, box.y0 + bite}, {box.x1, box.y1},        {box.x0, box.y1},
          {box.x0, box.y0}};
}

RegionRecord Region(OutlinePolygon outline, RegionClass type, int parent = 0) {
  RegionRecord region;
  region.ReplaceShape(*ShapeFromOutline(std::move(outline), kPage));
  region.m_type = type;
  region.m_parent = parent;
  return region;
}

RegionRecord Page() {
  RegionRecord page = Region(BoxOutline(kPage.Bounds()), RegionClass::BACKGROUND);
  page.m_isBackgroundLevel = true;
  return page;
}

ZoningState State(std::vector<RegionRecord> regions) {
  return WhiteGrayPage(kPage, std::move(regions));
}

bool IsSnapped(const RegionRecord& region) {
  return region.m_outline == Quadrilateral({20, 70}, {80, 70}, {80, 20}, {20, 20}) &&
         region.m_box == kPicture && region.m_area == kPicture.Area() && region.HasHistograms();
}

// The share of the rectangle a drawing fills decides, with 0.6 the least; a fixture may give a
// region fewer pixels than its outline holds, as a traced blob with holes has.
TEST(PictureAbsorption, ADrawingTakesItsRectangleWhenItFillsSixTenths) {
  for (const std::int64_t area : {1770, 1830}) {
    SCOPED_TRACE(area);
    ZoningState state = State({Page(), Region(Bitten(kPicture, 4), RegionClass::DRAWING)});
    state.m_regions[1].m_area = area;
    EXPECT_EQ(AbsorbIntoPictureRegions(state), ZS_OK);
    EXPECT_EQ(IsSnapped(state.m_regions[1]), area == 1830);
  }
}

TEST(PictureAbsorption, PiecesCutFromTextAndRectanglesKeepTheirOutlines) {
  ZoningState state = State({Page(), Region(Bitten(kPicture, 4), RegionClass::DRAWING),
                             Region(BoxOutline({100, 160, 20, 70}), RegionClass::DRAWING)});
  state.m_regions[1].m_subType = 2;
  const std::vector<RegionRecord> before = state.m_regions;
  EXPECT_EQ(AbsorbIntoPictureRegions(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_EQ(state.m_regions[1].m_outline, before[1].m_outline);
  EXPECT_EQ(state.m_regions[2].m_outline, before[2].m_outline);
}

// Text in the bite of a drawing blocks the rectangle, unless it is dropped, junk, a container or
// the drawing's own parent.
TEST(PictureAbsorption, ADrawingDoesNotCutIntoAnotherRegion) {
  struct Case {
    const char* name;
    RegionClass type;
    bool excluded;
    bool container;
    bool parent;
    bool snapped;
  };
  const Case cases[] = {
      {"text", RegionClass::TEXT, false, false, false, false},
      {"excluded", RegionClass::TEXT, true, false, false, true},
      {"junk", RegionClass::JUNK, false, false, false, true},
      {"container", RegionClass::TEXT, false, true, false, true},
      {"parent", RegionClass::TEXT, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = State({Page(), Region(Bitten(kPicture, 6), RegionClass::DRAWING),
                               Region(BoxOutline({75, 79, 21, 25}), c.type)});
    state.m_regions[2].m_excluded = c.excluded;
    state.m_regions[2].m_isContainer = c.container;
    if (c.parent) state.m_regions[1].m_parent = 2;
    EXPECT_EQ(AbsorbIntoPictureRegions(state), ZS_OK);
    EXPECT_EQ(IsSnapped(state.m_regions[1]), c.snapped);
    EXPECT_EQ(state.m_regions.size(), 3u);
  }
}

// With nothing in its rectangle, a photo's cover is its own fill, and every fill passes.
TEST(PictureAbsorption, APhotoAloneInItsRectangleAlwaysTakesIt) {
  ZoningState state = State({Page(), Region(Bitten(kPicture, 4), RegionClass::PHOTO)});
  state.m_regions[1].m_area = 900;
  EXPECT_EQ(AbsorbIntoPictureRegions(state), ZS_OK);
  EXPECT_TRUE(IsSnapped(state.m_regions[1]));
}

// A speck on the photo, in a hole of it, is taken in. The photo stands after it in the list and
// moves up one place; the photo after it is still looked at.
TEST(PictureAbsorption, APhotoRemovesTheRegionsOnItAndMovesUp) {
  RegionRecord speck = Region(BoxOutline({40, 46, 40, 46}), RegionClass::TEXT);
  ZoningState state = State({Page(), speck, Region(Bitten(kPicture, 4), RegionClass::PHOTO),
                             Region(Bitten({100, 160, 20, 70}, 4), RegionClass::PHOTO)});
  EXPECT_EQ(AbsorbIntoPictureRegions(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_TRUE(IsSnapped(state.m_regions[1]));
  EXPECT_EQ(state.m_regions[1].m_type, RegionClass::PHOTO);
  EXPECT_TRUE(state.m_regions[2].HasRectangleOutline());
}

// Text of three or more lines on a photo stays, hidden under it, when the photo fills its
// rectangle; when it fills less than 0.8, the text keeps the photo from its rectangle.
TEST(PictureAbsorption, LongTextOnAPhotoIsKeptOrBlocksTheRectangle) {
  for (const std::int64_t area : {2996, 2100}) {
    SCOPED_TRACE(area);
    RegionRecord caption = Region(BoxOutline({30, 70, 50, 60}), RegionClass::TEXT);
    caption.m_partCount = 3;
    ZoningState state = State({Page(), caption, Region(Bitten(kPicture, 2), RegionClass::PHOTO)});
    state.m_regions[2].m_area = area;
    EXPECT_EQ(AbsorbIntoPictureRegions(state), ZS_OK);
    ASSERT_EQ(state.m_regions.size(), 3u);
    const RegionRecord& kept = state.m_regions[1];
    if (area == 2996) {
      EXPECT_TRUE(IsSnapped(state.m_regions[2]));
      EXPECT_TRUE(kept.m_excluded);
      EXPECT_EQ(kept.m_parent, 2);
      EXPECT_EQ(kept.m_link, 2);
      EXPECT_EQ(kept.m_container, 2);
      EXPECT_TRUE(kept.m_hasContainer);
    } else {
      EXPECT_FALSE(IsSnapped(state.m_regions[2]));
      EXPECT_FALSE(kept.m_excluded);
    }
  }
}

// A label beside a photo, in the margin of its rectangle, counts against the snap: of the
// covered pixels all lie off the photo. A photo that fills 0.9 of its rectangle may have at most
// 0.05 of them there. The label has four lines, so that it joins no photo group either.
TEST(PictureAbsorption, ALabelInTheMarginKeepsAPhotoFromItsRectangle) {
  RegionRecord label = Region(BoxOutline({75, 79, 21, 25}), RegionClass::TEXT);
  label.m_partCount = 4;
  ZoningState state = State({Page(), Region(Bitten(kPicture, 6), RegionClass::PHOTO), label});
  state.m_regions[1].m_area = 2700;
  EXPECT_EQ(AbsorbIntoPictureRegions(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_FALSE(IsSnapped(state.m_regions[1]));
  EXPECT_FALSE(state.m_regions[2].m_excluded);
}

// The photo's fill picks the column and its cover the row; the share of covered pixels off the
// photo may reach the cell's limit. The rectangle holds 3000 pixels; a region on the photo covers
// 36 of them, and a label in the bite, of the area each case gives it, lies wholly off the photo.
// Both have four lines, so that no photo group forms after a refusal.
TEST(PictureAbsorption, TheShareOffThePhotoMayReachTheLimitOfItsCell) {
  struct Case {
    std::int64_t photoArea;
    std::int64_t marginArea;
    bool snapped;
  };
  const Case cases[] = {
      {2850, 9, true},    // Fill 0.95, cover 0.962: 9 of 45 is 0.2, the limit.
      {2850, 10, false},  // 10 of 46.
      {2849, 9, false},   // Fill below 0.95: the limit is 0.1.
      {2700, 1, true},    // Fill 0.9, cover 0.912: 1 of 37 is within 0.05.
      {2700, 2, false},   // 2 of 38 is not.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.photoArea << " " << c.marginArea);
    RegionRecord onPhoto = Region(BoxOutline({40, 46, 40, 46}), RegionClass::TEXT);
    RegionRecord label = Region(BoxOutline({75, 79, 21, 25}), RegionClass::TEXT);
    onPhoto.m_partCount = label.m_partCount = 4;
    label.m_area = c.marginArea;
    ZoningState state =
        State({Page(), Region(Bitten(kPicture, 6), RegionClass::PHOTO), onPhoto, label});
    state.m_regions[1].m_area = c.photoArea;
    EXPECT_EQ(AbsorbIntoPictureRegions(state), ZS_OK);
    EXPECT_EQ(IsSnapped(state.m_regions[1]), c.snapped);
  }
}

// Where the areas cannot decide, the uncovered margin is set against the paper. Paper of 200 and
// 210 in a checkerboard; the margin in the bite either dark like the picture or like the paper.
// A label of four lines in the margin keeps the photo from its rectangle, whatever the margin.
TEST(PictureAbsorption, AMarginUnlikeThePaperJoinsThePhoto) {
  struct Case {
    bool darkMargin;
    int labelParts;
    bool snapped;
  };
  for (const Case& c : {Case{true, 0, true}, Case{false, 0, false}, Case{true, 4, false}}) {
    SCOPED_TRACE(testing::Message() << c.darkMargin << " " << c.labelParts);
    RegionRecord label = Region(BoxOutline({74, 77, 20, 23}), RegionClass::TEXT);
    label.m_partCount = c.labelParts;
    ZoningState state = State({Page(), Region(Bitten(kPicture, 6), RegionClass::PHOTO), label});
    for (int y = 0; y < kPage.height; ++y) {
      for (int x = 0; x < kPage.width; ++x) {
        const bool inBite = x >= 74 && x < 80 && y >= 20 && y < 26;
        const int base = inBite && c.darkMargin ? 40 : 200;
        state.m_gray.At(x, y) = static_cast<std::uint8_t>(base + 10 * ((x + y) % 2));
      }
    }
    state.m_regions[1].m_area = 2100;
    EXPECT_EQ(AbsorbIntoPictureRegions(state), ZS_OK);
    EXPECT_EQ(IsSnapped(state.m_regions[1]), c.snapped);
    ASSERT_EQ(state.m_regions.size(), c.snapped ? 2u : 3u);
    if (!c.snapped) {
      EXPECT_FALSE(state.m_regions[2].m_excluded);
    }
  }
}

// An outline that encloses no pixel row is no shape; the pass leaves it and goes on.
TEST(PictureAbsorption, AFlatOutlineIsPassedOver) {
  RegionRecord flat;
  flat.m_outline = {{10, 5}, {50, 5}, {30, 5}, {10, 5}, {10, 5}, {10, 5}};
  flat.m_box = {10, 50, 5, 6};
  flat.m_area = 40;
  flat.m_type = RegionClass::PHOTO;
  ZoningState state = State({Page(), flat, Region(Bitten(kPicture, 4), RegionClass::PHOTO)});
  EXPECT_EQ(AbsorbIntoPictureRegions(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_EQ(state.m_regions[1].m_outline, flat.m_outline);
  EXPECT_TRUE(IsSnapped(state.m_regions[2]));
}

}  // namespace
}  // namespace vesparol::zoning
