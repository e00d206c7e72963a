/*
 * Tests when a region counts as coloured. Regions are put straight into the context with their
 * histograms, without components, and are then judged singly or all in list order. A verdict rests
 * on the differences between the colour planes, on the resolution and on m_nonText, but also on
 * m_isColour of regions judged earlier. Scene::Fill takes left, top, right and bottom, whereas a
 * Box lists both x limits before both y limits.
 */
#include "imagelib/core/region_colour.h"

#include <gtest/gtest.h>

#include "imagelib/core/regions.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/tracing.h"
#include "support/drawn_map.h"
#include "support/library_context.h"

namespace vesparol::imagelib {
namespace {

using test::BoxShape;
using test::Colour;
using test::Scene;

constexpr Colour kGray = test::Gray(100);

// The shape has to be set before the histograms are built, since they count the pixels under it.
// That step also leaves m_area as the number of pixels inside the image.
void AddRegion(VardenmorContext& context, const ShapeRecord& shape) {
  VardenmorRegion& region = context.m_regions.emplace_back();
  region.ReplaceShape(shape);
  BuildRegionHistograms(region, context);
}

TEST(LibraryRegionColour, EachRuleHasItsLimit) {
  constexpr int kPixels = 10000;
  // With two outlying differences per tinted pixel, 400 tinted pixels count as 800, half of the
  // 1600 in a square inch; 200 and 100 reach the quarter and the eighth in the same way.
  constexpr int kCoarse = 40;  // 1600 pixels a square inch.
  // A square inch is 1,000,000 pixels here, so even an eighth of one is out of reach of a region
  // of 10,000 pixels.
  constexpr int kFine = 1000;  // No area counts.
  // The deviation is that of a difference between two planes: 300 of 10,000 pixels at 255 and the
  // rest at 0 give 255 x sqrt(0.03 x 0.97) = 43.5, and 400 give 50.0.
  const struct {
    const char* name;
    Colour tint;
    int tinted;  // Pixels; the others are gray.
    int dpi;
    bool nonText;
    bool colour;
  } cases[] = {
      {"a slight cast", {120, 100, 100}, kPixels, kCoarse, true, false},
      {"a cast", {121, 100, 100}, kPixels, kCoarse, true, true},
      {"deviation 44", {255, 0, 0}, 300, kFine, false, false},
      {"deviation 50", {255, 0, 0}, 400, kFine, false, true},
      // A reddish pixel is an outlier in two of the three differences.
      {"pale, under 1/2 square inch", {145, 100, 100}, 399, kCoarse, false, false},
      {"pale, 1/2 square inch", {145, 100, 100}, 400, kCoarse, false, true},
      {"stronger, under 1/4 square inch", {155, 100, 100}, 199, kCoarse, false, false},
      {"stronger, 1/4 square inch", {155, 100, 100}, 200, kCoarse, false, true},
      {"strong, under 1/8 square inch", {165, 100, 100}, 99, kCoarse, false, false},
      {"strong, 1/8 square inch", {165, 100, 100}, 100, kCoarse, false, true},
      {"a hill of under 5%", {160, 100, 100}, 499, kFine, false, false},
      {"a hill of 5% below the band", {160, 130, 100}, 500, kFine, false, true},
      // These lie right beside the band, and the empty bins make their peaks wide.
      {"two tails of 7% in text", {138, 100, 100}, 700, kFine, false, false},
      {"two tails of 8% in text", {138, 100, 100}, 800, kFine, false, true},
      {"two tails of 7% in a picture", {138, 100, 100}, 700, kFine, true, true},
      {"one tail of 6% in a picture", {140, 120, 100}, 600, kFine, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VardenmorContext context =
        test::Load(Scene(kPixels, 1, kGray).Fill({0, 0, c.tinted, 1}, c.tint), c.dpi);
    AddRegion(context, BoxShape({0, kPixels, 0, 1}));
    // This has to be set before the call, because tails of 7% are enough in a picture but not in
    // text.
    context.m_regions[0].m_nonText = c.nonText;
    ClassifyRegionColour(context, 0);
    EXPECT_EQ(context.m_regions[0].m_isColour, c.colour);
  }
}

TEST(LibraryRegionColour, ARegionTakesColourFromOneInsideItThatWasJudgedBefore) {
  VardenmorContext context =
      test::Load(Scene(100, 100, kGray).Fill({60, 60, 63, 63}, {200, 100, 100}));
  LabelMap corner({100, 100}, kLabelForeground);
  ClearRect(corner, {50, 100, 50, 100});
  // The patch has 9 pixels, too few to colour the large boxes by itself. Region 0 is judged before
  // the small region 1 and stays gray; region 2 comes after it, encloses it and takes its colour.
  AddRegion(context, BoxShape({10, 90, 10, 90}));
  AddRegion(context, BoxShape({60, 63, 60, 63}));
  AddRegion(context, BoxShape({20, 80, 20, 80}));
  AddRegion(context, TraceFirstRegion(corner).value());  // Only its box holds the patch.

  ClassifyRegionColours(context);
  EXPECT_FALSE(context.m_regions[0].m_isColour);
  EXPECT_TRUE(context.m_regions[1].m_isColour);
  EXPECT_TRUE(context.m_regions[2].m_isColour);
  EXPECT_FALSE(context.m_regions[3].m_isColour);

  // Judged again, region 0 now finds region 1 inside it already marked as coloured.
  ClassifyRegionColour(context, 0);
  EXPECT_TRUE(context.m_regions[0].m_isColour);
}

TEST(LibraryRegionColour, ARegionWithoutAPixelIsGray) {
  VardenmorContext context = test::Load(Scene(10, 10, {255, 0, 0}));
  // The box begins at x = 12 on an image 10 wide, so no pixel of the red page is counted.
  AddRegion(context, BoxShape({12, 15, 2, 5}));
  ASSERT_EQ(context.m_regions[0].m_area, 0);
  ClassifyRegionColour(context, 0);
  EXPECT_FALSE(context.m_regions[0].m_isColour);
}

}  // namespace
}  // namespace vesparol::imagelib
