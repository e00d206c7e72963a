// A matcher for found boxes that may miss the drawn one by a few pixels on every side.

#pragma once

#include <gmock/gmock.h>

#include <cstdlib>

namespace vesparol::test {

// Each of left, top, right and bottom lies within `pixels` of the expected one.
MATCHER_P2(HasSidesNear, expected, pixels, "") {
  *result_listener << arg.left << ", " << arg.top << ", " << arg.right << ", " << arg.bottom;
  return std::abs(arg.left - expected.left) <= pixels &&
         std::abs(arg.top - expected.top) <= pixels &&
         std::abs(arg.right - expected.right) <= pixels &&
         std::abs(arg.bottom - expected.bottom) <= pixels;
}

}  // namespace vesparol::test
