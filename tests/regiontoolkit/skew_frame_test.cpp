#include "regiontoolkit/skew_frame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vesparol {
namespace {

// At t = 0.5 the square's corners (0, 0), (10, 0), (10, 10) and (0, 10) lie at u = 0, 10, 15, 5
// and v = 0, -5, 5, 10. Back in the image (u - t v, t u + v) / 1.25 gives the corners (-4, 8),
// (8, 14), (14, 2) and (2, -4), the first and last of which lie outside a 12 by 12 image.
TEST(SkewFrame, TheRectangleAroundAnOutlineFollowsTheSkew) {
  const SkewFrame frame(std::atan(0.5));
  const OutlinePolygon square = BoxOutline({0, 10, 0, 10});
  const FrameBounds bounds = frame.Bounds(square);
  EXPECT_NEAR(bounds.umin, 0, 1e-9);
  EXPECT_NEAR(bounds.umax, 15, 1e-9);
  EXPECT_NEAR(bounds.vmin, -5, 1e-9);
  EXPECT_NEAR(bounds.vmax, 10, 1e-9);
  EXPECT_EQ(frame.Rectangle(bounds), Quadrilateral({-4, 8}, {8, 14}, {14, 2}, {2, -4}));
  EXPECT_EQ(frame.Rectangle(bounds, {12, 12}), Quadrilateral({0, 8}, {8, 12}, {12, 2}, {2, 0}));
}

TEST(SkewFrame, AnOutlineWithoutVerticesHasZeroBounds) {
  const FrameBounds bounds = SkewFrame(0.1).Bounds({});
  EXPECT_EQ(bounds.umin, 0);
  EXPECT_EQ(bounds.umax, 0);
  EXPECT_EQ(bounds.vmin, 0);
  EXPECT_EQ(bounds.vmax, 0);
}

}  // namespace
}  // namespace vesparol
