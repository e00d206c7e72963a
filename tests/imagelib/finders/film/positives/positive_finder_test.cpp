/*
 * Runs the positive finder on drawn strips and compares the resulting boxes exactly, order
 * included. PositivesIn does the analysis, StripInHolder draws the strip that several tests then
 * damage, and kStripFrames holds the boxes expected of it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imagelib/core/box_index.h"
#include "imagelib/imagelib.h"
#include "support/drawn_map.h"
#include "support/film.h"
#include "support/film_frames.h"
#include "support/library_context.h"

namespace vesparol::imagelib {
namespace {

using test::DrawStrip;
using test::kHolderGray;
using test::kLampGray;
using test::Scene;
using Boxes = std::vector<Box>;

// Positive frames keep the default type.
Boxes PositivesIn(const Scene& scene, int dpi = 75) {
  return test::FramesFoundBy(VardenmorAnalyzePositiveStrips, VardenmorClass::TEXT, scene, dpi);
}

Scene StripInHolder() {
  Scene scene(110, 500, kHolderGray);
  DrawStrip(scene, 20, 30, 1, {.base = kHolderGray});
  return scene;
}

// Each starts a pixel above its picture.
const Boxes kStripFrames{
    {20, 89, 29, 132}, {20, 89, 138, 241}, {20, 89, 247, 350}, {20, 89, 356, 459}};

TEST(PositiveFinder, GivesTheFramesOfAStripFromTheTop) {
  EXPECT_EQ(PositivesIn(StripInHolder().AddNoise(3, 9)), kStripFrames);
}

TEST(PositiveFinder, CompletesPicturesWithBlackOrWhiteParts) {
  Scene scene = StripInHolder();
  // The white part takes the upper 51 rows of the second picture. The black band splits the third
  // into pieces of 42 and 41 rows, which must still give one frame of 103.
  scene.Fill({20, 139, 89, 190}, kLampGray).Fill({20, 290, 89, 310}, kHolderGray);
  EXPECT_EQ(PositivesIn(scene.AddNoise(3, 9)), kStripFrames);
}

// A tenth of a frame is 711 pixels.
TEST(PositiveFinder, ASpeckDoesNotStandForAFrame) {
  Scene scene = StripInHolder();
  // Ten rows of the second picture remain, 10 * 69 = 690 pixels, and eleven of the third, 759. The
  // limit of 711 lies between them, so the second frame is dropped and the third kept.
  scene.Fill({20, 149, 89, 242}, kHolderGray).Fill({20, 259, 89, 351}, kHolderGray);
  EXPECT_EQ(PositivesIn(scene), (Boxes{kStripFrames[0], kStripFrames[2], kStripFrames[3]}));
}

// Two pictures are explained as well by a pitch one pixel less, so only the second is a pixel off.
TEST(PositiveFinder, GivesTheFramesOfABedColumnByColumn) {
  Scene down(638, 877, kHolderGray);
  DrawStrip(down, 100, 120, 1, {.frameCount = 2, .base = kHolderGray});
  DrawStrip(down, 300, 100, 3, {.frameCount = 2, .base = kHolderGray});
  EXPECT_EQ(
      PositivesIn(down),
      (Boxes{
          {100, 169, 120, 223}, {100, 169, 228, 331}, {300, 369, 100, 203}, {300, 369, 208, 311}}));

  // The lower strip starts 5 pixels further left, but its first frame overlaps the upper strip's
  // first in x, so the two count as one column and the upper one comes first.
  Scene level(400, 250, kHolderGray);
  DrawStrip(level, 30, 20, 1, {.frameCount = 2, .base = kHolderGray, .horizontal = true});
  DrawStrip(level, 25, 120, 3, {.frameCount = 2, .base = kHolderGray, .horizontal = true});
  EXPECT_EQ(
      PositivesIn(level),
      (Boxes{{30, 133, 20, 89}, {25, 128, 120, 189}, {138, 241, 20, 89}, {133, 236, 120, 189}}));
}

TEST(PositiveFinder, FindsNothingWithoutAPictureOfAFramesSize) {
  Scene unbroken(110, 500, kHolderGray);
  DrawStrip(unbroken, 20, 30, 1, {.base = test::Gray(100)});
  EXPECT_EQ(PositivesIn(unbroken), Boxes{});
  EXPECT_EQ(PositivesIn(Scene(69, 103, kLampGray)), Boxes{});
  EXPECT_EQ(PositivesIn(Scene(1, 1, test::Gray(100)), 1), Boxes{});
}

}  // namespace
}  // namespace vesparol::imagelib
