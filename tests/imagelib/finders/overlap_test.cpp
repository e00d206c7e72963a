#include "imagelib/finders/common/overlap.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

TEST(FinderOverlap, OfTwoThatOverlapTheWorseIsDroppedAndReported) {
  std::vector records{BoxShape({8, 12, 0, 1}), BoxShape({20, 26, 0, 1}), BoxShape({23, 29, 0, 1}),
                      BoxShape({0, 10, 0, 1}), BoxShape({10, 11, 0, 1})};
  using Drops = std::vector<std::pair<int, std::int64_t>>;  // Left side, and shared pixels.
  Drops drops;
  DropWorseOfOverlapping(
      records, [](const ShapeRecord& a, const ShapeRecord& b) { return a.m_area < b.m_area; },
      [&](const ShapeRecord& lost, std::int64_t shared) {
        drops.emplace_back(lost.m_box.x0, shared);
      });
  // The first goes before it can oust the last, and the later of two equals goes.
  EXPECT_EQ(drops, (Drops{{8, 2}, {23, 3}}));
  EXPECT_EQ(records.size(), 3U);
}

}  // namespace
}  // namespace vesparol::imagelib
