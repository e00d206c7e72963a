/*
 * Checks three questions about a pair of run shapes: whether they touch, what share of rows touch,
 * and whether they cross. Boxes are {x0, x1, y0, y1} with the ends exclusive, and BoxShape turns
 * them into solid shapes; DrawRuns supplies those with uneven rows or several runs in a row.
 */
#include "regiontoolkit/adjacency.h"

#include <gtest/gtest.h>

#include "support/drawn_map.h"

namespace vesparol::test {
namespace {

TEST(Adjacency, ShapesTouchWithinTheColumnTolerance) {
  // Each box is held against the single pixel at column 5, row 10. A diagonal neighbour touches
  // without tolerance. A box from column 7 leaves column 6 free and needs a tolerance of 1, while
  // a free row is not bridged even by 5.
  const struct {
    const char* name;
    Box other;
    int tolerance;
    bool touch;
  } cases[] = {
      {"side by side", {6, 9, 10, 11}, 0, true},
      {"a column apart", {7, 9, 10, 11}, 0, false},
      {"a column apart, tolerated", {7, 9, 10, 11}, 1, true},
      {"corner below", {6, 7, 11, 12}, 0, true},
      {"corner above", {4, 5, 9, 10}, 0, true},
      {"past the corner", {7, 8, 11, 12}, 0, false},
      {"past the corner, tolerated", {7, 8, 11, 12}, 1, true},
      {"a row apart is never tolerated", {5, 6, 12, 13}, 5, false},
  };
  const ShapeRecord pixel = BoxShape({5, 6, 10, 11});
  for (const auto& c : cases) {
    EXPECT_EQ(RunShapesTouch(pixel, BoxShape(c.other), c.tolerance), c.touch) << c.name;
    // The answer must not depend on which shape comes first.
    EXPECT_EQ(RunShapesTouch(BoxShape(c.other), pixel, c.tolerance), c.touch) << c.name;
  }
}

TEST(Adjacency, NeighbouringRowsCountOnlyAtTheEndsOfTheShorterShape) {
  const RunShape shorter = DrawRuns({"####...",  //
                                     "#......"});
  const RunShape taller = DrawRuns({"......#",  //
                                    "...####",  //
                                    "......#"});
  // Row 0 of the shorter shape reaches column 3, right above the start of the taller one's row 1.
  // With two rows in the box, row 0 is not the last, so that pair does not count.
  EXPECT_FALSE(RunShapesTouch({shorter, {0, 4, 0, 2}}, {taller, {3, 7, 0, 3}}));
  // Cut to one row, the shorter shape ends at row 0, and the taller one's row below now counts.
  EXPECT_TRUE(RunShapesTouch({shorter, {0, 4, 0, 1}}, {taller, {3, 7, 0, 3}}));
}

TEST(Adjacency, AnEmptyRunStillTouches) {
  RunShape tip;
  tip.AppendRun(0, {0, 1});
  // An empty run at column 5. The only other run ends at column 1, so this one alone can touch the
  // box.
  tip.AppendRun(0, {5, 5});
  EXPECT_TRUE(RunShapesTouch({tip, {0, 5, 0, 1}}, BoxShape({5, 9, 0, 1})));
}

TEST(Adjacency, TouchingRowsIncludeThoseAboveAndBelow) {
  const ShapeRecord shorter = BoxShape({0, 4, 10, 13});
  // The result is a share of the rows looked at, so 1.0 means that all of them touch.
  EXPECT_EQ(CountTouchingRows(shorter, BoxShape({4, 8, 5, 15})), 1.0);
  EXPECT_EQ(CountTouchingRows(shorter, BoxShape({5, 9, 5, 15})), 0.0);
  EXPECT_EQ(CountTouchingRows(BoxShape({4, 8, 12, 20}), shorter), 2.0 / 5) << "12, 13 of 9 to 13";
  EXPECT_EQ(CountTouchingRows(shorter, BoxShape({4, 8, 0, 11})), 2.0 / 4) << "9, 10 of 9 to 12";
  EXPECT_EQ(CountTouchingRows(BoxShape({0, 4, 0, 3}), BoxShape({4, 8, 1, 9})), 3.0 / 4)
      << "there is no row above row 0";
}

TEST(Adjacency, CrossingIsNeitherHoldingNorLyingInside) {
  // Abutting is enough to cross: b's columns 0 and 1 end right beside a's column 2. Overlap is not
  // enough when one shape holds the other on every row.
  const struct {
    const char* name;
    Box a;
    Box b;
    bool cross;
  } cases[] = {
      {"the same", {2, 8, 4, 7}, {2, 8, 4, 7}, false},
      {"over the right half", {2, 8, 4, 7}, {5, 11, 4, 7}, true},
      {"against the left side", {2, 8, 4, 7}, {0, 2, 4, 7}, true},
      {"apart", {2, 8, 4, 7}, {9, 11, 4, 7}, false},
      {"holding", {2, 8, 4, 7}, {0, 11, 3, 9}, false},
      {"inside on every row", {2, 8, 4, 7}, {3, 7, 4, 7}, false},
      {"below, its top row beyond a's left column", {2, 8, 1, 3}, {2, 8, 3, 9}, true},
      {"below, its top row not beyond it", {3, 8, 1, 3}, {3, 8, 3, 9}, false},
      {"above, its end row short of its right column", {2, 8, 7, 9}, {2, 8, 1, 7}, true},
      {"above, its end row not short of it", {2, 7, 7, 9}, {2, 7, 1, 7}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunShapesCross(BoxShape(c.a), BoxShape(c.b)), c.cross) << c.name;
  }
}

TEST(Adjacency, ARunThatHoldsOneRunMayCrossTheNext) {
  const RunShape a = DrawRuns({".#..#..###"});
  const Box box{0, 10, 0, 1};
  // The run over columns 0 to 7 holds a's runs at 1 and 4 but only part of the one at 7 to 9, so
  // stopping at the first held run would miss the crossing.
  EXPECT_TRUE(RunShapesCross({a, box}, {DrawRuns({"########.."}), box}));
  // Here 0 to 5 holds two of a's runs and 8 lies inside the third, so no pair crosses.
  EXPECT_FALSE(RunShapesCross({a, box}, {DrawRuns({"######..#."}), box}));
}

}  // namespace
}  // namespace vesparol::test
