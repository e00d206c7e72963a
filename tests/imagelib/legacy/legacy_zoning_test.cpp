// Whole pages, from the loaded image to the regions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <vector>

#include "imagelib/imagelib.h"
#include "support/drawn_map.h"
#include "support/library_context.h"
#include "support/noise.h"
#include "support/scene.h"

namespace vesparol::imagelib {
namespace {

using test::Gray;
using test::Scene;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr double kDegree = std::numbers::pi / 180;

// A failed analysis is reported, but the context is returned all the same, so the checks that
// follow still run.
VardenmorContext Zone(const Scene& scene) {
  VardenmorContext context = test::Load(scene);
  EXPECT_EQ(VardenmorPerformAnalysis(context), VS_OK);
  return context;
}

// Hidden regions stay in the context's list; this filters a copy.
std::vector<VardenmorRegion> VisibleRegions(const VardenmorContext& context) {
  std::vector<VardenmorRegion> regions = context.m_regions;
  std::erase_if(regions, [](const VardenmorRegion& region) { return region.m_hidden; });
  return regions;
}

Box BoundsOf(const std::vector<VardenmorRegion>& regions) {
  // Starting from the first box rather than an empty one keeps the origin out of the bounds. An
  // empty list gives an empty box.
  Box bounds = regions.empty() ? Box{} : regions.front().m_box;
  for (const VardenmorRegion& region : regions) bounds = Union(bounds, region.m_box);
  return bounds;
}

Box InkBounds(const Scene& scene) {
  const PixelRect ink = scene.DrawnBounds();
  // The order of the fields changes here: a rectangle is left, top, right, bottom, while a Box
  // takes both x values first.
  return {ink.left, ink.right, ink.top, ink.bottom};
}

// Words of one length would line up both ways and hide which way the lines run.
void DrawParagraph(Scene& scene, PixelRect rect, bool onItsSide) {
  test::Noise noise(1);
  // Lines are 6 pixels high and 12 apart, and only whole lines are drawn. A rectangle from 60 to
  // 300 gets its last line at 288, so the ink ends at 294.
  for (int top = rect.top; top + 6 <= rect.bottom; top += 12) {
    for (int left = rect.left; left < rect.right;) {
      const int room = rect.right - left;
      // The last word takes all the room that is left, so every line ends flush with the
      // rectangle. With more than 60 pixels of room, a word and its gap use at most 45, which
      // leaves at least 16 for the next word.
      const int width = room <= 60 ? room : noise.Between(12, 40);
      // On its side, the paragraph has x and y exchanged: the rectangle's top and bottom then
      // bound the ink from left to right.
      const PixelRect word = onItsSide ? PixelRect{top, left, top + 6, left + width}
                                       : PixelRect{left, top, left + width, top + 6};
      scene.Words(word, {.wordWidth = width, .onItsSide = onItsSide});
      left += width + 5;
    }
  }
}

auto HasType(VardenmorClass type) { return Field("type", &VardenmorRegion::m_type, type); }

auto IsRegion(VardenmorClass type, const Box& box) {
  return testing::AllOf(HasType(type), Field("box", &VardenmorRegion::m_box, box));
}

TEST(LegacyZoning, NeedsAResolutionButNoPixels) {
  // A resolution above zero on one axis is enough, as {1, 0} shows. An image without width still
  // passes, since it has a resolution.
  const struct {
    Size size;
    Resolution dpi;
    VardenmorStatus status;
  } cases[] = {
      {{8, 8}, {0, 0}, VS_BAD_RESOLUTION},
      {{8, 8}, {-75, -75}, VS_BAD_RESOLUTION},
      {{8, 8}, {1, 0}, VS_OK},
      {{1, 1}, {75, 75}, VS_OK},
      {{0, 8}, {75, 75}, VS_OK},
  };
  // The buffer has room for the largest size in the table; the smaller images use only its start.
  const std::uint8_t black[8 * 8] = {};
  for (const auto& [size, dpi, status] : cases) {
    VardenmorContext context;
    ASSERT_EQ(InternalizeData(context, {8, size, dpi, black}), VS_OK);
    EXPECT_EQ(VardenmorPerformAnalysis(context), status) << size.width << " pixels at " << dpi.x;
  }
  // A context that has had no image loaded fails in the same way as one without a resolution.
  VardenmorContext unloaded;
  EXPECT_EQ(VardenmorPerformAnalysis(unloaded), VS_BAD_RESOLUTION);
}

TEST(LegacyZoning, ABlankPageHasNoRegions) {
  EXPECT_THAT(Zone(Scene(300, 400)).m_regions, IsEmpty());
}

TEST(LegacyZoning, ABlackSquareIsADrawing) {
  EXPECT_THAT(VisibleRegions(Zone(Scene(300, 400).Fill({60, 90, 210, 240}, Gray(0)))),
              ElementsAre(IsRegion(VardenmorClass::DRAWING, {60, 210, 90, 240})));
}

TEST(LegacyZoning, TextRegionsSpanABlockOfWords) {
  const VardenmorContext context = Zone(Scene(400, 400).Words({50, 60, 345, 294}));
  // Words of one length may be split into several regions, so only their types and common bounds
  // are fixed. The bounds also rule out an empty list, on which Each would pass.
  EXPECT_THAT(VisibleRegions(context), Each(HasType(VardenmorClass::TEXT)));
  EXPECT_EQ(BoundsOf(VisibleRegions(context)), (Box{50, 345, 60, 294}));
  EXPECT_EQ(context.m_Skew, 0);
}

TEST(LegacyZoning, AParagraphIsOneRegionEitherWayRound) {
  for (const bool onItsSide : {false, true}) {
    SCOPED_TRACE(onItsSide);
    Scene scene(400, 400);
    DrawParagraph(scene, {50, 60, 350, 300}, onItsSide);
    const VardenmorContext context = Zone(scene);
    // The expected box is that of the ink, not of the rectangle passed in, because the last line
    // ends above its bottom. All regions are compared, so a hidden one would fail the test too.
    EXPECT_THAT(context.m_regions, ElementsAre(IsRegion(VardenmorClass::TEXT, InkBounds(scene))));
    EXPECT_EQ(context.m_orientation, onItsSide ? 90 : 0);
  }
}

TEST(LegacyZoning, TheRegionsOfATurnedPageCarryItsSkew) {
  for (const double degrees : {-3.0, 5.0}) {
    SCOPED_TRACE(degrees);
    // The turn has to come before the words, which are then drawn on the turned page.
    const Scene scene = Scene(450, 450).Turn(degrees).Words({70, 90, 380, 360});
    const std::vector<VardenmorRegion> regions = VisibleRegions(Zone(scene));
    // Turned counter-clockwise, the lines rise to the right.
    EXPECT_THAT(regions, Each(Field(&VardenmorRegion::m_Skew,
                                    testing::DoubleNear(-degrees * kDegree, 0.3 * kDegree))));
    EXPECT_THAT(regions, Each(HasType(VardenmorClass::TEXT)));
    // The two checks bound the regions from both sides: they may miss at most 2 pixels of the ink
    // and reach at most 4 beyond it. An empty list fails the first.
    EXPECT_TRUE(BoxInsideBox(InkBounds(scene), Grown(BoundsOf(regions), 2, 2)));
    EXPECT_TRUE(BoxInsideBox(BoundsOf(regions), Grown(InkBounds(scene), 4, 4)));
  }
}

TEST(LegacyZoning, TellsAPhotoAndTextFromASpeck) {
  Scene scene(450, 500);
  scene.Print({50, 40, 250, 190}, 1).Fill({400, 450, 403, 452}, Gray(0));
  DrawParagraph(scene, {50, 260, 345, 386}, false);
  const VardenmorContext context = Zone(scene);
  // The speck of 3 x 2 pixels is still listed as junk and only marked hidden, so the full list is
  // compared. Stopping on a mismatch keeps the indexing below within the list.
  ASSERT_THAT(context.m_regions, ElementsAre(IsRegion(VardenmorClass::PHOTO, {50, 250, 40, 190}),
                                             IsRegion(VardenmorClass::TEXT, {50, 345, 260, 386}),
                                             IsRegion(VardenmorClass::JUNK, {400, 403, 450, 452})));
  EXPECT_TRUE(context.m_regions[0].m_isColour);
  EXPECT_FALSE(context.m_regions[1].m_isColour);
  EXPECT_TRUE(context.m_regions[2].m_hidden);
}

}  // namespace
}  // namespace vesparol::imagelib
