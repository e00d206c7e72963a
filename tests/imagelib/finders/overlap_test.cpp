#include "imagelib/finders/common/overlap.h"

#include <gtest/gtest.h>

#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using test::BoxShape;

TEST(FinderOverlap, OnlyRowsOfOneRunInBothBoxesCount) {
  const ShapeRecord block = BoxShape({2, 6, 0, 5});
  const RunShape runs = test::DrawRuns({"#####...",    // 3 in common.
                                        "###.####",    // Two runs.
                                        "#.......",    // Apart.
                                        "........",    //
                                        "....####"});  // 2 in common.
  EXPECT_EQ(MeasureSingleRunOverlap(block, {runs, {0, 8, 0, 5}}), 5);
  EXPECT_EQ(MeasureSingleRunOverlap({runs, {0, 8, 0, 5}}, block), 5);
  EXPECT_EQ(MeasureSingleRunOverlap(block, {runs, {0, 0, 1, 5}}), 2);
}

TEST(FinderOverlap, TheSingleRunMeasureIsOnlyForTwoRectangles) {
  const OutlinePolygon cup{{0, 0}, {1, 0}, {1, 2}, {3, 2}, {3, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}};
  EXPECT_EQ(MeasureRecordOverlap(BoxShape({0, 4, 0, 2}), ShapeFromOutline(cup, {9, 9}).value()), 4);

  // It alone counts what lies left of the image.
  EXPECT_EQ(MeasureRecordOverlap(BoxShape({-2, 3, 0, 1}), BoxShape({-2, 5, 0, 1})), 5);
}

}  // namespace
}  // namespace vesparol::imagelib
