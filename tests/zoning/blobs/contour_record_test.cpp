/*
 * Checks what a ContourRecord works out from its box and outline: which image sides the box
 * touches, how much of the box the outline fills, and that Reset empties the record.
 */
#include "zoning/blobs/contour_record.h"

#include <gtest/gtest.h>

#include <array>

namespace vesparol::zoning {
namespace {

TEST(ContourRecord, BorderFlagsSayWhichSidesTheBoxReaches) {
  struct Case {
    Box box;
    std::array<bool, 4> touch;
    int count;
  };
  // In an image of 10 by 8, the third box reaches the left side at 0 and the bottom at 8, which
  // are the first and last flags.
  const Case cases[] = {
      {{0, 10, 0, 8}, {true, true, true, true}, 4},
      {{1, 9, 1, 7}, {false, false, false, false}, 0},
      {{0, 5, 3, 8}, {true, false, false, true}, 2},
  };
  for (const Case& c : cases) {
    ContourRecord record;
    record.m_box = c.box;
    record.SetBorderFlags({10, 8});
    EXPECT_EQ(record.m_borderTouch, c.touch);
    EXPECT_EQ(record.m_borderCount, c.count);
  }
}

TEST(ContourRecord, FillRatioIsTheOutlinesShareOfTheBox) {
  // An L of three unit squares in a box of four.
  ContourRecord record;
  record.m_outline = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {0, 2}, {0, 0}};
  record.ComputeBounds();
  EXPECT_EQ(record.m_box, (Box{0, 2, 0, 2}));
  // The ratio is taken over the box, so the bounds are computed first: 3 / 4 = 0.75.
  record.ComputeFillRatio(2);
  EXPECT_DOUBLE_EQ(record.m_fillRatio, 0.75);

  record.Reset();
  EXPECT_TRUE(record.m_outline.empty());
  EXPECT_EQ(record.m_fillRatio, 0.0);
  EXPECT_EQ(record.m_box, Box{});
}

}  // namespace
}  // namespace vesparol::zoning
