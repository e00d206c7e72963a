/*
 * Checks area, centroid and share in a rectangle for shapes made of runs, each limited to a range
 * of rows. The expected values are worked out by hand from small drawings placed partly outside
 * the image or the rectangle, and a large square tests the width of the sums.
 */
#include "regiontoolkit/shape_measures.h"

#include <gtest/gtest.h>

#include "support/drawn_map.h"

namespace vesparol::test {
namespace {

TEST(ShapeMeasures, RunsOutsideTheImageAddNothingToTheArea) {
  const RunShape shape = DrawRuns({"#.###.###.#",  //
                                   "....##.....",  //
                                   "###########"},
                                  {-3, 0});
  // Row 0 has columns 0, 1, 3 and 4 inside the width of 5, and row 1 has columns 1 and 2, which
  // makes 6.
  EXPECT_EQ(RunShapeArea(shape, {5, 2}), 6);
  EXPECT_EQ(RunShapeAreaInRows(shape, {5, 9}, {1, 99}), 7);
  EXPECT_EQ(RunShapeAreaInRows(shape, {5, 9}, {-9, 1}), 4);
}

TEST(ShapeMeasures, CentroidIsTheMeanPixelCentreOfTheRowsAskedFor) {
  const RunShape shape = DrawRuns({"#..", "###"}, {3, 2});
  const auto expectCentroid = [&](Range rows, RealPoint expected) {
    EXPECT_EQ(RunShapeCentroid(shape, rows).x, expected.x);
    EXPECT_EQ(RunShapeCentroid(shape, rows).y, expected.y);
  };
  // The pixel centres are 3.5 on row 2 and 3.5, 4.5, 5.5 on row 3, so x is 17 / 4. Without pixels
  // on the rows asked for, the centroid is (0, 0).
  expectCentroid(kAllRows, {4.25, 3.25});
  expectCentroid({-9, 3}, {3.5, 2.5});
  expectCentroid({4, 99}, {0, 0});
}

TEST(ShapeMeasures, LargeSumsDoNotOverflow) {
  // The column numbers of this square add up to 2,455,055,000, more than a 32-bit int holds.
  const RealPoint centre = RunShapeCentroid(BoxShape({0, 1700, 0, 1700}).m_runs);
  EXPECT_EQ(centre.x, 850.0);
  EXPECT_EQ(centre.y, 850.0);
  EXPECT_EQ(CrossProduct2D({100'000, 200'000}, {300'000, 100'000}), -50'000'000'000);
}

TEST(ShapeMeasures, ShareInRectIsOfThePixelsOnTheRowsAskedFor) {
  const RunShape shape = DrawRuns({"####", "####"}, {-1, 5});
  const Box rect{1, 9, 6, 9};
  // Two of the eight pixels, columns 1 and 2 of row 6, lie in the rectangle. With rows from 6 on,
  // the divisor drops to four; with no rows left, the share is 0.
  EXPECT_EQ(RunShapeShareInRect(shape, rect), 0.25);
  EXPECT_EQ(RunShapeShareInRect(shape, rect, {6, 99}), 0.5);
  EXPECT_EQ(RunShapeShareInRect(shape, rect, {-9, 5}), 0.0);
}

}  // namespace
}  // namespace vesparol::test
