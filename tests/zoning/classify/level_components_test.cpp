#include "zoning/classify/level_components.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesparol::zoning {
namespace {

// A flat histogram of n bins with dips at the given bins: each is a valley.
std::vector<int> WithValleys(int n, std::initializer_list<int> valleys) {
  std::vector<int> histogram(n, 5);
  for (const int bin : valleys) histogram[bin] = 1;
  return histogram;
}

struct ThresholdCase {
  const char* name;
  std::vector<int> histogram;
  int levelCount;
  OwnBand own;
  std::optional<std::vector<int>> expected;
};

TEST(LevelComponents, ThresholdsKeepTheOwnBandAndTakeTheValleys) {
  const ThresholdCase cases[] = {
      // Level 1 from 0 to 5 needs three thresholds above it and finds one valley.
      {"too few valleys above",
       WithValleys(20, {10}),
       4,
       {1, 0, 5},
       std::vector<int>{5, 10, 19, 19}},
      // Level 3 ending at the top needs two below: of 5, 8 and 14 (spans 8, 8 and 11) the first
      // narrowest goes; then the own band replaces the second.
      {"valleys thinned below",
       WithValleys(30, {5, 8, 14}),
       3,
       {3, 20, 30},
       std::vector<int>{8, 20, 29}},
      // Level 2 needs one threshold below a band that starts at 0.
      {"no room below", WithValleys(20, {10}), 3, {2, 0, 5}, std::nullopt},
      {"a band that is empty", WithValleys(20, {10}), 3, {2, 5, 5}, std::nullopt},
      {"fewer bins than levels", WithValleys(3, {}), 3, {0, 1, 2}, std::nullopt},
  };
  for (const ThresholdCase& c : cases) {
    EXPECT_EQ(SelectHistogramThresholds(c.histogram, c.levelCount, c.own), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace vesparol::zoning
