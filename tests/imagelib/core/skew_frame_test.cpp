/*
 * Checks the extents and the rectangle that a skewed frame puts around an upright square.
 */
#include "imagelib/core/skew_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

TEST(LibrarySkewFrame, TheRectangleAroundAnOutlineFollowsTheSkew) {
  const SkewFrame frame(std::atan(0.5));
  const OutlinePolygon square = BoxOutline({0, 10, 0, 10});
  // At a tangent of 1/2 the extents are those of u = x + y/2 and v = y - x/2: u is 15 at (10, 10),
  // and v is -5 at (10, 0) and 10 at (0, 10).
  const SkewedExtents extents = frame.DeskewedExtents(square);
  EXPECT_NEAR(extents.uMin, 0, 1e-9);
  EXPECT_NEAR(extents.uMax, 15, 1e-9);
  EXPECT_NEAR(extents.vMin, -5, 1e-9);
  EXPECT_NEAR(extents.vMax, 10, 1e-9);
  EXPECT_EQ(frame.BoundingRectangle(square), Quadrilateral({-4, 8}, {8, 14}, {14, 2}, {2, -4}));
}

}  // namespace
}  // namespace vesparol::imagelib
