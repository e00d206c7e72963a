/*
 * Checks WindingNumber on points in, on and outside a square, and PolygonInside on shapes around a
 * slot.
 */
#include "imagelib/core/containment.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vesparol::imagelib {
namespace {

TEST(WindingContainment, TheSignFollowsTheDirectionAndAnEdgeStopsTheCount) {
  OutlinePolygon square = BoxOutline({0, 2, 0, 2});
  EXPECT_EQ(WindingNumber({1, 1}, square), 1);
  EXPECT_EQ(WindingNumber({-1, 1}, square), 0);
  EXPECT_EQ(WindingNumber({-1, 0}, square), 0);
  EXPECT_EQ(WindingNumber({2, 1}, square), 0);
  EXPECT_EQ(WindingNumber({1, 0}, square), 0);
  EXPECT_EQ(WindingNumber({0, 1}, square), 1);  // The right side has been counted by then.
  std::ranges::reverse(square);
  EXPECT_EQ(WindingNumber({1, 1}, square), -1);
}

TEST(WindingContainment, NeitherOutlineMayReachIntoTheOther) {
  // A square of 20 with a slot 2 wide, cut from the top edge down to y = 10.
  const OutlinePolygon slotted{{0, 0},  {9, 0},   {9, 10}, {11, 10}, {11, 0},
                               {20, 0}, {20, 20}, {0, 20}, {0, 0}};
  EXPECT_TRUE(PolygonInside(BoxOutline({2, 18, 12, 18}), slotted));
  EXPECT_TRUE(PolygonInside(Quadrilateral({4, 5}, {7, 10}, {4, 15}, {1, 10}), slotted));
  // All four corners lie inside the slotted shape, so testing corners alone would not do.
  EXPECT_FALSE(PolygonInside(BoxOutline({2, 18, 8, 18}), slotted));  // Around the slot's end.
  EXPECT_FALSE(PolygonInside(BoxOutline({2, 22, 12, 18}), slotted));
  // Outlines that coincide do not count as one inside the other.
  EXPECT_FALSE(PolygonInside(slotted, slotted));
}

}  // namespace
}  // namespace vesparol::imagelib
