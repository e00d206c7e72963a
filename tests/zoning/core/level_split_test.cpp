#include "zoning/core/level_split.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesparol::zoning {
namespace {

// Over [9, 15] the histogram first falls below 9 at 15. Dark mean 11, light mean 16, the upper
// tail starts at 20: the cut 16 - 3 = 13 lies below the split, so it moves to the foot of the
// rise to the peak at 16: back from the steepest step at 15 to the flat at 14.
TEST(LevelSplit, FindsTheFootOfTheLightPeak) {
  const std::vector<int> histogram{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 1, 1, 1, 8, 20, 10, 1, 1};
  EXPECT_EQ(RefineLevelSplit(9, 15, histogram, 9, 9), 14);
}

// The histogram first falls below 3 at 15. Dark mean 162 / 17 -> 10, light mean 1046 / 59 -> 18,
// the upper tail starts at 21: the cut 18 - 4 = 14 lies below the split. Back from the steepest
// step, 17 to 18, the rise reaches down to 14, and the largest relative rise from there on is
// 15 to 16, doubling.
TEST(LevelSplit, MovesOnToTheSteepestRelativeRise) {
  const std::vector<int> histogram{0, 0, 0, 0, 0, 0,  0,  0,  6, 6, 1, 1,
                                   1, 1, 1, 2, 6, 10, 30, 10, 1, 0, 0, 0};
  EXPECT_EQ(RefineLevelSplit(9, 15, histogram, 3, 9), 15);
}

TEST(LevelSplit, KeepsTheThresholdForUnusableBounds) {
  const std::vector<int> histogram(20, 1);
  EXPECT_EQ(RefineLevelSplit(-1, 15, histogram, 9, 7), 7);
  EXPECT_EQ(RefineLevelSplit(9, 20, histogram, 9, 7), 7);
  EXPECT_EQ(RefineLevelSplit(9, 15, std::vector<int>{}, 9, 7), 7);
}

}  // namespace
}  // namespace vesparol::zoning
