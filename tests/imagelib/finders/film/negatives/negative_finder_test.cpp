/*
 * Runs the negative finder on drawn scans and compares the photo regions it leaves in the context
 * with the pictures that were drawn. DrawStrip returns the rectangles of its pictures, a test may
 * edit the scene or that list, and ExpectFrames analyses the scene with noise added and compares
 * the two lists in order.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "imagelib/imagelib.h"
#include "support/film.h"
#include "support/library_context.h"
#include "support/scene.h"

namespace vesparol::imagelib {
namespace {

using test::DrawStrip;
using test::kHolderGray;
using test::kLampGray;
using test::Scene;

using Pictures = std::vector<PixelRect>;

VardenmorContext Analyse(Scene scene, int dpi = 75) {
  VardenmorContext context = test::Load(scene.AddNoise(3, 1), dpi);
  EXPECT_EQ(VardenmorFindNegatives(context), VS_OK);
  return context;
}

void ExpectFrames(const Scene& scene, const Pictures& pictures) {
  constexpr int kSlack = 3;
  const VardenmorContext context = Analyse(scene);
  EXPECT_TRUE(context.m_components.empty());
  // The counts must match before the loop, which indexes both lists by the same i.
  ASSERT_EQ(context.m_regions.size(), pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE(i);
    const VardenmorRegion& region = context.m_regions[i];
    EXPECT_NEAR(region.m_box.x0, pictures[i].left, kSlack);
    EXPECT_NEAR(region.m_box.y0, pictures[i].top, kSlack);
    EXPECT_NEAR(region.m_box.x1, pictures[i].right, kSlack);
    EXPECT_NEAR(region.m_box.y1, pictures[i].bottom, kSlack);
    EXPECT_EQ(region.m_type, VardenmorClass::PHOTO);
    EXPECT_FALSE(region.m_hidden);
    EXPECT_TRUE(region.HasRectangleOutline());
    EXPECT_EQ(region.m_area, region.m_box.Area());
  }
}

TEST(NegativeFinder, CutsAStripAtItsFilmBaseWhicheverWayItRuns) {
  Scene upright(110, 500, kHolderGray);
  ExpectFrames(upright, DrawStrip(upright, 20, 30, 1));
  Scene level(500, 110, kHolderGray);
  ExpectFrames(level, DrawStrip(level, 30, 20, 1, {.horizontal = true}));
}

TEST(NegativeFinder, FindsAStripThatRunsOffBothEndsOfTheImage) {
  Scene scene(110, 430, kHolderGray);
  ExpectFrames(scene, DrawStrip(scene, 20, 0, 1));
}

TEST(NegativeFinder, GivesTheFramesOfAWholeBedColumnByColumn) {
  Scene scene(638, 877, kLampGray);
  scene.Fill({60, 60, 420, 810}, kHolderGray);
  // The left strip begins 30 pixels lower than the right one, at 130 against 100, yet its six
  // frames are expected first, so an order by top edge would fail.
  Pictures pictures = DrawStrip(scene, 110, 130, 1, {.frameCount = 6});
  for (const PixelRect& picture : DrawStrip(scene, 260, 100, 11)) pictures.push_back(picture);
  ExpectFrames(scene, pictures);
}

TEST(NegativeFinder, LeavesTheFramesAfterAnEmptyWindowOnTheirPictures) {
  Scene scene(110, 720, kHolderGray);
  Pictures pictures = DrawStrip(scene, 20, 30, 1, {.frameCount = 6, .base = kHolderGray});
  // The third window now shows bare lamp light and must give no region, and the frames after it
  // must still lie on their own pictures.
  scene.Fill(pictures[2], kLampGray);
  pictures.erase(pictures.begin() + 2);
  ExpectFrames(scene, pictures);
}

TEST(NegativeFinder, CompletesAFrameOfWhichPartIsAsDarkAsTheHolder) {
  Scene scene(110, 500, kHolderGray);
  const Pictures pictures = DrawStrip(scene, 20, 30, 1, {.base = kHolderGray});
  // Twelve rows at the top of the second picture turn as dark as the holder. That is four times
  // the slack, so a frame that began below them would fail.
  scene.Fill({20, pictures[1].top, 89, pictures[1].top + 12}, kHolderGray);
  ExpectFrames(scene, pictures);
}

TEST(NegativeFinder, DropsAFlatWindowFarFromTheStripAndAPieceTooNarrowForAFrame) {
  Scene scene(400, 500, kHolderGray);
  const Pictures pictures = DrawStrip(scene, 20, 30, 1);
  // Both additions are 103 high like a frame. This one also has a frame's width of 69 but a single
  // gray; the next has a picture but is 40 wide.
  scene.Fill({300, 30, 369, 133}, test::Gray(120));
  test::PaintPicture(scene, {95, 30, 135, 133}, 9);
  ExpectFrames(scene, pictures);
}

TEST(NegativeFinder, FindsNothingWithoutHolderOrWithoutFilm) {
  ExpectFrames(Scene(110, 500, kLampGray), {});
  ExpectFrames(Scene(110, 500, kHolderGray), {});
  ExpectFrames(Scene(110, 500, kHolderGray).Fill({20, 30, 89, 460}, kLampGray), {});
}

TEST(NegativeFinder, StaysInsideTheImageAtAnySizeAndResolution) {
  for (const Size size : {Size{1, 1}, Size{1, 3000}, Size{3000, 1}, Size{90, 120}}) {
    Scene scene(size.width, size.height, kHolderGray);
    test::PaintPicture(scene, {8, 8, 82, 112}, 1, {.darkest = 0, .lightest = 200});
    for (const int dpi : {1, 2, 3, 7, 75, 100000}) {
      // The context is a temporary. Binding the loop to its data member keeps it alive until the
      // loop ends, which a reference returned by a function might not do.
      for (const VardenmorRegion& region : Analyse(scene, dpi).m_regions) {
        ASSERT_TRUE(!region.m_box.IsEmpty() && BoxInsideBox(region.m_box, size.Bounds())) << dpi;
      }
    }
  }
}

}  // namespace
}  // namespace vesparol::imagelib
