#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imagelib/core/box_index.h"
#include "imagelib/core/image_input.h"
#include "imagelib/imagelib.h"
#include "support/drawn_map.h"
#include "support/film.h"
#include "support/film_frames.h"
#include "support/library_context.h"

namespace vesparol::imagelib {
namespace {

using test::DrawSlide;
using test::Gray;
using test::kHolderGray;
using test::kLampGray;
using test::Scene;
using Boxes = std::vector<Box>;

Boxes SlidesIn(const Scene& scene, int dpi = 75) {
  return test::FramesFoundBy(VardenmorFindSlides, VardenmorClass::PHOTO, scene, dpi);
}

TEST(SlideFinder, GivesTheFilledWindowsOfABedRowByRow) {
  Scene scene(638, 877, kLampGray);
  DrawSlide(scene, 100, 105, 1);
  DrawSlide(scene, 300, 100, 2);
  DrawSlide(scene, 100, 300, 3, {.windowWidth = 69, .windowHeight = 103});
  DrawSlide(scene, 300, 300, 4);
  scene.Fill(DrawSlide(scene, 100, 500, 5), kLampGray);
  EXPECT_EQ(
      SlidesIn(scene.AddNoise(3, 6)),
      (Boxes{
          {123, 226, 145, 214}, {323, 426, 140, 209}, {140, 209, 323, 426}, {323, 426, 340, 409}}));
}

// The window is (43, 60) to (146, 129). Level 22 is below the dark level, yet above the mount.
TEST(SlideFinder, DarkPartsOfThePictureDoNotChangeTheFrame) {
  const struct {
    const char* name;
    std::vector<PixelRect> shadows;
  } cases[] = {
      {"one end", {{43, 60, 70, 129}}},
      {"all but a corner", {{43, 60, 100, 129}, {43, 60, 146, 90}}},
      {"a wide bar, which leaves two windows for one frame", {{85, 60, 105, 129}}},
      {"thin bars, between which each piece is too small",
       {{57, 60, 59, 129},
        {73, 60, 75, 129},
        {89, 60, 91, 129},
        {105, 60, 107, 129},
        {121, 60, 123, 129},
        {137, 60, 139, 129}}},
  };
  for (const auto& [name, shadows] : cases) {
    Scene scene(200, 200, kHolderGray);
    DrawSlide(scene, 20, 20, 1);
    for (const PixelRect& shadow : shadows) scene.Fill(shadow, Gray(22));
    EXPECT_EQ(SlidesIn(scene.AddNoise(3, 2)), (Boxes{{43, 146, 60, 129}})) << name;
  }
}

// A sixth of a frame is 1184 pixels.
TEST(SlideFinder, WindowsFarFromTheSizeOfAFrameAreNoSlides) {
  const auto count = [](int width, int height) {
    Scene scene(300, 300, kHolderGray);
    test::PaintPicture(scene, {100, 100, 100 + width, 100 + height}, 1);
    return SlidesIn(scene).size();
  };
  EXPECT_EQ(count(74, 16), 1u);
  EXPECT_EQ(count(91, 13), 0u);
  EXPECT_EQ(count(105, 104), 1u);
  EXPECT_EQ(count(105, 105), 0u);
}

TEST(SlideFinder, FindsNothingOnAnEvenImageOfAnySize) {
  for (const int dpi : {1, 75}) {
    for (const test::Colour level : {kHolderGray, kLampGray}) {
      EXPECT_EQ(SlidesIn(Scene(1, 1, level), dpi), Boxes{});
      EXPECT_EQ(SlidesIn(Scene(1, 500, level), dpi), Boxes{});
      EXPECT_EQ(SlidesIn(Scene(120, 120, level), dpi), Boxes{});
    }
  }
}

// Without a row or a column there is nothing to look at, not even the histogram.
TEST(FilmFinders, LeaveAnImageWithoutPixelsAlone) {
  const std::uint8_t pixel = 0;
  for (const Size size : {Size{0, 5}, Size{5, 0}}) {
    VardenmorContext context;
    ASSERT_EQ(
        InternalizeData(context,
                        {.bitsPerPixel = 8, .size = size, .resolution = {75, 75}, .data = &pixel}),
        VS_OK);
    EXPECT_EQ(VardenmorFindSlides(context), VS_OK);
    EXPECT_EQ(VardenmorAnalyzePositiveStrips(context), VS_OK);
    EXPECT_EQ(VardenmorFindNegatives(context), VS_OK);
    EXPECT_FALSE(context.m_histogram);
    EXPECT_TRUE(context.m_regions.empty());
  }
}

}  // namespace
}  // namespace vesparol::imagelib
