/*
 * Checks the painting of run shapes into maps and windows: clipping, row ranges, margins, and the
 * choice between two labels while rendering. Most tests use one shape that reaches past the image
 * on every side and has a hole at (1, 1), so a picture shows both where painting stopped and that
 * the hole was spared. A window keeps its place in the image, and several routines refuse one that
 * overhangs the right or bottom. The last test compares the renderings with pixel by pixel loops
 * on random input.
 */
#include "regiontoolkit/painting.h"

#include <gtest/gtest.h>

#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::test {
namespace {

constexpr Size kImage{4, 3};

// Covers the image and more, except for pixel (1, 1).
RunShape OversizedShape() {
  return DrawRuns({"######",  //
                   "######",  //
                   "##.###",  //
                   "######",  //
                   "######"},
                  {-1, -1});
}

TEST(Painting, ShapesAreClippedToTheMap) {
  LabelMap map(kImage, kLabelCurrent);
  PaintRunShape(map, OversizedShape(), kLabelMark);
  EXPECT_EQ(Rows(map), (Picture{"xxxx", "xoxx", "xxxx"}));
  // The runs cover columns 3, 4, 7 and 8, of which only 3 is in the map. The erased runs cover
  // columns -4, -1 and 0, so only column 0 of row 2 is cleared.
  FillRunShape(map, DrawRuns({"##..##"}, {3, 1}));
  EraseRunShape(map, DrawRuns({"#..##"}, {-4, 2}));
  EXPECT_EQ(Rows(map), (Picture{"xxxx", "xox#", ".xxx"}));
}

TEST(Painting, RowRangesAreHalfOpenAndClipped) {
  LabelMap map(kImage);
  FillRunShapeRows(map, OversizedShape(), {-7, 1});
  EXPECT_EQ(Rows(map), (Picture{"####", "....", "...."}));

  map = Draw({"....", "..#o", "#..."});
  // Of rows 1 to 8 the map has 1 and 2. Foreground at (2, 1) and (0, 2) is kept, current at (3, 1)
  // is overwritten, and (1, 1) is the hole.
  PaintRunShapeSparingForeground(map, OversizedShape(), {1, 9}, kLabelMark);
  EXPECT_EQ(Rows(map), (Picture{"....", "x.#x", "#xxx"}));
}

TEST(Painting, AWindowThatOverhangsRightOrBottomIsLeftAlone) {
  const struct {
    Box box;
    Picture painted;
  } cases[] = {
      {{1, 4, 1, 3}, {".xx", "xxx"}},  // Flush with both sides.
      {{1, 5, 1, 3}, {"....", "...."}},
      {{1, 4, 1, 4}, {"...", "...", "..."}},
  };
  const LabelMap map(kImage);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.box));
    Window painted(c.box, kImage);
    Window rendered = painted;
    Window renderedByMap = painted;
    PaintRunShapeWindow(painted, OversizedShape(), kLabelMark);
    // Equal labels for both outcomes take the choice out of play, so all three routines must give
    // the same picture.
    RenderRunShapeWindow(rendered, OversizedShape(), {kLabelMark, kLabelMark});
    RenderRunShapeWindowByMap(renderedByMap, OversizedShape(), map, 0, {kLabelMark, kLabelMark});
    EXPECT_EQ(Rows(painted), c.painted);
    EXPECT_EQ(Rows(rendered), c.painted);
    EXPECT_EQ(Rows(renderedByMap), c.painted);
  }
}

TEST(Painting, AWindowMayStartLeftOfAndAboveTheImage) {
  Window window({-1, 2, -1, 2}, kImage);
  PaintRunShapeWindow(window, DrawRuns({"####", "#.##"}), kLabelForeground);
  // Image pixel (0, 0) is the window's (1, 1), hence the empty first row and column.
  EXPECT_EQ(Rows(window), (Picture{"...", ".##", ".#."}));
}

TEST(Painting, MarginsAreSparedAndMayOverhangTheImage) {
  const auto paint = [](Margins margins) {
    Window window({0, 6, 0, 4}, kImage);
    PaintRunShapeWindowWithMargin(window, OversizedShape(), kLabelForeground, margins);
    return Rows(window);
  };
  const Picture blank(4, "......");
  // The window is 6 x 4 over an image of 4 x 3. Margins of 2 on the right and 1 at the bottom
  // bring the painted part back to columns 1 to 3 and rows 0 to 2, flush with the image. One less
  // on either side, as in the last two cases, and nothing is painted.
  EXPECT_EQ(paint({.left = 1, .right = 2, .top = 0, .bottom = 1}),
            (Picture{".###..", "..##..", ".###..", "......"}));
  // A negative margin reaches outside the window and is clipped there: columns 0 to 2 of row 1
  // remain, with the hole at 1.
  EXPECT_EQ(paint({.left = -1, .right = 3, .top = 1, .bottom = 2}),
            (Picture{"......", "#.#...", "......", "......"}));
  EXPECT_EQ(paint({.left = 1, .right = 1, .top = 0, .bottom = 1}), blank);
  EXPECT_EQ(paint({.left = 1, .right = 2, .top = 0, .bottom = 0}), blank);
}

TEST(Painting, RenderingChoosesByWhatTheWindowHeld) {
  Window window({1, 4, 1, 3}, kImage);
  window.AtImage(1, 1) = kLabelForeground;
  window.AtImage(2, 1) = kLabelForeground;
  window.AtImage(3, 2) = kLabelCurrent;
  RenderRunShapeWindow(window, OversizedShape(), {.passed = 7, .failed = 4});
  // (1, 1) is in the hole and keeps its label, (2, 1) was foreground and gets 7. Current at (3, 2)
  // fails just as background does.
  EXPECT_EQ(Rows(window), (Picture{"#74", "444"}));
}

TEST(Painting, PixelsAreReadOnlyWhereTheMapHasThem) {
  const ByteMap small = Draw({"565", "655"});
  Window rendered({-1, 4, 0, 3}, kImage);
  Window copied({-1, 5, 0, 3}, kImage, kLabelMark);  // No window check here.
  RenderRunShapeWindowByMap(rendered, OversizedShape(), small, 5, {.passed = 7, .failed = 4});
  CopyRunShapePixels(copied, OversizedShape(), small);
  // The map has columns 0 to 2 and rows 0 and 1. Shape pixels beyond it count neither as passed
  // nor as failed: the window keeps what it held.
  EXPECT_EQ(Rows(rendered), (Picture{".747.", ".4.7.", "....."}));
  EXPECT_EQ(Rows(copied), (Picture{"x565xx", "x6x5xx", "xxxxxx"}));
}

// Random bytes, with the values a test looks for often among them.
ByteMap RandomMap(Size size, Noise& noise) {
  ByteMap map(size);
  for (std::uint8_t& value : map.Bytes()) {
    value =
        static_cast<std::uint8_t>(noise.Chance(30) ? noise.Between(0, 2) : noise.Between(0, 255));
  }
  return map;
}

// Up to a few runs a row, from a little left of the image to a little right of it.
RunShape RandomShape(Size size, Noise& noise) {
  RunShape shape;
  for (int y = noise.Between(-2, 1); y < size.height + 2; ++y) {
    for (int start = noise.Between(-3, size.width); start < size.width + 3;) {
      const int end = start + noise.Between(1, 6);
      shape.AppendRun(y, {start, end});
      // The gap of at least one column keeps a row's runs in order and apart.
      start = end + noise.Between(1, 5);
    }
  }
  return shape;
}

// The fast renderings read rows through pointers; they must do what the plain form, pixel by
// pixel through the maps, does.
TEST(Painting, RenderingsMatchTheirPlainForm) {
  Noise noise(3);
  for (int trial = 0; trial < 60; ++trial) {
    const Size image{noise.Between(1, 40), noise.Between(1, 12)};
    const int left = noise.Between(-2, image.width - 1);
    const int top = noise.Between(-2, image.height - 1);
    // The window never ends past the image. The renderings would refuse such a window, while the
    // plain loops below have no such check.
    const Box box{left, noise.Between(left + 1, image.width), top,
                  noise.Between(top + 1, image.height)};
    const RunShape shape = RandomShape(image, noise);
    const ByteMap map = RandomMap(image, noise);
    const ByteMap held = RandomMap({box.Width(), box.Height()}, noise);
    const auto label = [&] { return static_cast<Label>(noise.Between(0, 255)); };
    const Label match = label();
    const LabelChoice labels{.passed = label(), .failed = label()};

    Window fast(box, image);
    std::ranges::copy(held.Bytes(), fast.Bytes().begin());
    Window plain = fast;
    RenderRunShapeWindow(fast, shape, labels);
    // The box is not cut to the image, so shape pixels left of it or above it are rendered too.
    // The rendering by map further down is cut to the map's bounds, since it has to read a pixel
    // there.
    ForEachPixel(shape, plain.BoxInImage(), [&](int x, int y) {
      Label& pixel = plain.AtImage(x, y);
      pixel = pixel == kLabelForeground ? labels.passed : labels.failed;
    });
    ASSERT_EQ(fast, plain) << "trial " << trial;

    // Continues from the first rendering's result, which the assertion has just shown to be equal
    // in both windows.
    RenderRunShapeWindowByMap(fast, shape, map, match, labels);
    ForEachPixel(shape, Intersection(plain.BoxInImage(), map.Bounds()), [&](int x, int y) {
      plain.AtImage(x, y) = map.At(x, y) == match ? labels.passed : labels.failed;
    });
    ASSERT_EQ(fast, plain) << "trial " << trial;
  }
}

}  // namespace
}  // namespace vesparol::test
