#include "regiontoolkit/statistics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "regiontoolkit/rounding.h"

namespace vesparol::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;
using ::testing::IsEmpty;

TEST(Rounding, HalvesGoAwayFromZeroAndNothingOverflows) {
  EXPECT_EQ(RoundHalfAway(2.5), 3);
  EXPECT_EQ(RoundHalfAway(-2.5), -3);
  EXPECT_EQ(RoundHalfAway(0.49), 0);
  EXPECT_EQ(RoundHalfAway(-0.49), 0);
  EXPECT_EQ(RoundHalfAway(1e300), 2147483647);
  EXPECT_EQ(RoundHalfAway(std::nan("")), 0);
}

TEST(HistogramSummary, GivesMeanDeviationMedianAndMode) {
  EXPECT_THAT(HistogramStatistics(std::vector{0, 2, 2}, 4), FieldsAre(2, 1, 2, 1));
  EXPECT_THAT(HistogramStatistics(std::vector{1, 0, 0, 0, 1}, 2), FieldsAre(2, 3, 4, 0));
  EXPECT_THAT(HistogramStatistics(std::vector{0, 0, 0}, 0), FieldsAre(0, 0, 0, 0));
  EXPECT_THAT(HistogramStatistics({}, 0), FieldsAre(0, 0, 0, 0));
}

// The mean is 3 / 1, and the squares 4 + 1 are taken as they are.
TEST(HistogramSummary, TrustsTheCallersTotal) {
  EXPECT_THAT(HistogramStatistics(std::vector{0, 1, 1}, 1), FieldsAre(3, 5, 1, 1));
}

TEST(MovingAverage, TheWindowShrinksAtBothEnds) {
  EXPECT_THAT(MovingAverageRounded(std::vector{0, 0, 3, 0, 0, 0}, 1),
              ElementsAre(0, 1, 1, 1, 0, 0));
  EXPECT_THAT(MovingAverageRounded(std::vector{1, 0, 0, 5}, 1), ElementsAre(1, 0, 2, 3));
  EXPECT_THAT(SmoothProfile(std::vector{3.0, 0.0, 0.0, 9.0}, 1), ElementsAre(1.5, 1, 3, 4.5));
}

TEST(MovingAverage, TheHalfWidthIsCappedBelowHalfTheLength) {
  EXPECT_THAT(MovingAverageRounded(std::vector{60, 0, 0, 0, 0, 0}, 99),
              ElementsAre(20, 15, 12, 0, 0, 0));
  EXPECT_THAT(MovingAverageRounded(std::vector{9, 0, 4}, 99), ElementsAre(9, 0, 4));
  EXPECT_THAT(SmoothProfile({}, 8), IsEmpty());
}

// Added while 1e20 is still in the sum, the 3 is lost.
TEST(MovingAverage, AddsTheEnteringValueBeforeRemovingTheLeavingOne) {
  EXPECT_EQ(SmoothProfile(std::vector{1e20, 0.0, 0.0, 3.0}, 1)[2], 0.0);
}

}  // namespace
}  // namespace vesparol::test
