/*
 * Tests the step from gray levels to a map of ink, and the closers that bridge gaps in such a map.
 * The closers work in place and write a label into the gaps they fill, with separate limits for
 * rows and columns.
 */
#include "imagelib/core/ink_map.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "imagelib/core/image_input.h"
#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using test::Draw;
using test::Picture;
using test::Rows;

TEST(InkMap, InkIsBelowTheThresholdAndEachMarginFollowsItsOwnAxis) {
  const std::array<std::uint8_t, 4> levels{0, 207, 208, 255};
  // No threshold is computed here, so the context's initial 208 applies: 207 is ink and 208 is
  // not.
  VardenmorContext context;
  ASSERT_EQ(InternalizeData(context, {8, {4, 1}, {75, 150}, levels.data()}), VS_OK);
  BuildLabelMap(context);
  SetMargins(context);
  EXPECT_EQ(Rows(context.m_labelMap), Picture{"##.."});
  EXPECT_EQ(Rows(context.m_workMap), Picture{"##.."});
  EXPECT_EQ(context.m_marginX, 3);
  EXPECT_EQ(context.m_marginY, 7);
}

TEST(InkMap, OnlyOneOfTheClosersFillsUpToTheEndOfALine) {
  // The limit of 2 fills the gap at columns 2 and 3, label x included, and leaves the gap of 3.
  // Neither closer fills the gap before the first mark.
  LabelMap toTheEnd = Draw({".#.x#...#.."});
  LabelMap inner = toTheEnd;
  CloseShortGaps(toTheEnd, 2, 0, kLabelCurrent);
  CloseInnerGaps(inner, 2, 0, kLabelCurrent);
  EXPECT_EQ(Rows(toTheEnd), Picture{".#oo#...#oo"});
  EXPECT_EQ(Rows(inner), Picture{".#oo#...#.."});
}

TEST(InkMap, ColumnsAreClosedAfterRowsAndToTheirOwnLimit) {
  LabelMap map = Draw({"#..#",  //
                       "....",  //
                       ".#..",  //
                       "...#"});
  // Closing row 0 puts a mark on top of column 1, and only then is there a gap of 1 between rows 0
  // and 2 to close. The gap of 2 in column 3 is over the limit of 1.
  CloseInnerGaps(map, 2, 1);
  EXPECT_EQ(Rows(map), (Picture{"####",  //
                                ".#..",  //
                                ".#..",  //
                                "...#"}));
}

}  // namespace
}  // namespace vesparol::imagelib
