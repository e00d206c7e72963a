/*
 * Checks the small maps cut out around shapes: their painted runs, their filled spans, and the ink
 * a label map shows under a shape. The shapes and the box use image coordinates, while the
 * pictures compared start at the box's corner.
 */
#include "regiontoolkit/assembly.h"

#include <gtest/gtest.h>

#include <array>

#include "support/drawn_map.h"

namespace vesparol::test {
namespace {

TEST(Assembly, FillingTheSpansTurnsWordsIntoABlock) {
  const RunShape upper = DrawRuns({"##.###"}, {10, 20});
  const RunShape lower = DrawRuns({"#..#"}, {10, 22});
  const std::array shapes{&upper, &lower};
  const Box box{9, 15, 20, 23};
  const Size image{30, 30};
  EXPECT_EQ(Rows(PaintedWindow(box, image, shapes)), (Picture{".##.##", "......", ".#..#."}));
  // Row 21, blank when painted, fills at columns 10 to 13, where row 20 and the joined-up row 22
  // both have pixels.
  EXPECT_EQ(Rows(FilledSpansWindow(box, image, shapes)), (Picture{".#####", ".####.", ".####."}));
}

TEST(Assembly, AnInkWindowTellsInkFromTheRestOfTheShape) {
  const LabelMap map = Draw({".....",  //
                             ".#5##",  //
                             ".5###",  //
                             ".#.#5"});
  const RunShape shape = DrawRuns({"###.",  //
                                   "#.#.",  //
                                   "####"},
                                  {1, 1});
  const Box box{1, 5, 1, 4};
  // On row 2 the gap between the shape's two runs shows as 'o' although the map has ink there;
  // pixels outside the shape's span stay blank.
  EXPECT_EQ(Rows(InkWindow(box, shape, map)), (Picture{"#o#.", "oo#.", "#o#o"}));
  EXPECT_EQ(Rows(InkWindow(box, shape, map, 5)), (Picture{"o#o.", "#oo.", "ooo#"}));
}

TEST(Assembly, AnInkWindowThatLeavesTheImageOnAnySideStaysBlank) {
  const LabelMap map({3, 3}, kLabelForeground);
  const RunShape shape = BoxShape(map.Bounds()).m_runs;
  for (const Point by : {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}}) {
    // Two columns or rows of the moved box still lie on the image, yet the whole window is blank
    // instead of clipped.
    EXPECT_EQ(Rows(InkWindow(Translated(map.Bounds(), by), shape, map)), Picture(3, "..."));
  }
}

}  // namespace
}  // namespace vesparol::test
