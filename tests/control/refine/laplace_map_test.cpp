/*
 * Checks LaplaceMap on a flat image with a few odd pixels and on cut-outs of a noisy one.
 */
#include "control/refine/laplace_map.h"

#include <gtest/gtest.h>

#include "services/point_operations.h"
#include "support/scene.h"

namespace vesparol {
namespace {

TEST(LaplaceMap, EachChannelRespondsOnlyWhereItStandsOutAndNeverOnTheBorder) {
  RgbImage image(5, 5, 100);
  image.At(2, 2)[0] = 110;
  image.At(2, 2)[1] = 200;
  image.At(0, 0)[2] = 93;
  image.At(4, 2)[2] = 255;

  // Each value is eight times the pixel less its eight neighbours, held within 0 and 255: 880 -
  // 800 = 80. At 1, 1 the corner of 93 leaves 800 - 793 = 7.
  RgbImage expected(5, 5);
  expected.At(2, 2)[0] = 80;
  expected.At(2, 2)[1] = 255;
  expected.At(1, 1)[2] = 7;
  EXPECT_EQ(LaplaceMap(image, image.Bounds()), expected);
}

TEST(LaplaceMap, ThatOfARectangleIsACutOutOfTheWhole) {
  const RgbImage image = test::Scene(9, 7, test::Gray(128)).AddNoise(20, 1).Image();
  const RgbImage whole = LaplaceMap(image, image.Bounds());
  for (const PixelRect rect :
       {PixelRect{2, 3, 6, 5}, PixelRect{-4, -4, 3, 2}, PixelRect{5, 4, 20, 20},
        PixelRect{8, 0, 9, 7}, PixelRect{0, 6, 9, 7}, PixelRect{5, 5, 2, 2}}) {
    // Lines at a rectangle's edge still use neighbours outside it; only the image's own border is
    // forced to black.
    EXPECT_EQ(LaplaceMap(image, rect), CopyRect24(whole, rect)) << rect.left << ", " << rect.top;
  }
}

}  // namespace
}  // namespace vesparol
