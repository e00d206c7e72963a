/*
 * Checks a median that skips negative values and takes the lower middle.
 */
#include "imagelib/finders/film/core/lower_median.h"

#include <gtest/gtest.h>

namespace vesparol::imagelib {
namespace {

TEST(LowerMedian, LeansLowAndLeavesNegativeValuesUncounted) {
  EXPECT_EQ(LowerMedian({11, 5, 9, 7}), 7);
  // Of three values the lowest is taken, not the middle one.
  EXPECT_EQ(LowerMedian({140, 102, 100}), 100);
  EXPECT_EQ(LowerMedian({-4, 9, -2, 8, -1}), 8);
  // One counted value is too few.
  EXPECT_EQ(LowerMedian({9, -4}), 0);
  EXPECT_EQ(LowerMedian({}), 0);
}

}  // namespace
}  // namespace vesparol::imagelib
