/*
 * Checks rounding, histogram summaries and moving averages, mostly on inputs short enough to work
 * out by hand. The histogram summary is also compared with a plain version that visits each bin,
 * over random histograms that include negative counts and totals unrelated to the counts. The
 * averages are tested at the ends of the data, with radii too large for it, and for the order in
 * which the running sum is updated.
 */
#include "regiontoolkit/statistics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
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
  // A value beyond the range of int becomes the largest int, and NaN becomes 0.
  EXPECT_EQ(RoundHalfAway(1e300), 2147483647);
  EXPECT_EQ(RoundHalfAway(std::nan("")), 0);
}

TEST(HistogramSummary, GivesMeanDeviationMedianAndMode) {
  // The mean is 6 / 4 = 1.5, rounded to 2. The squares add up to 1, and sqrt(1 / 3) = 0.58 rounds
  // to 1. The running sum reaches 2 at bin 1 but must exceed half the total, so the median is 2.
  // Bins 1 and 2 tie for the mode and the first wins.
  EXPECT_THAT(HistogramStatistics(std::vector{0, 2, 2}, 4), FieldsAre(2, 1, 2, 1));
  EXPECT_THAT(HistogramStatistics(std::vector{1, 0, 0, 0, 1}, 2), FieldsAre(2, 3, 4, 0));
  EXPECT_THAT(HistogramStatistics(std::vector{0, 0, 0}, 0), FieldsAre(0, 0, 0, 0));
  EXPECT_THAT(HistogramStatistics({}, 0), FieldsAre(0, 0, 0, 0));
}

// The mean is 3 / 1, and the squares 4 + 1 are taken as they are.
TEST(HistogramSummary, TrustsTheCallersTotal) {
  EXPECT_THAT(HistogramStatistics(std::vector{0, 1, 1}, 1), FieldsAre(3, 5, 1, 1));
}

// Every bin visited, as the summary was first written; the summary skips the empty bins at the
// ends.
HistogramSummary PlainHistogramStatistics(const std::vector<int>& counts, std::int64_t total) {
  double sum = 0;
  for (int bin = 0; bin < std::ssize(counts); ++bin) sum += static_cast<double>(bin) * counts[bin];
  const double mean = total != 0 ? sum / static_cast<double>(total) : sum;
  double squares = 0;
  for (int bin = 0; bin < std::ssize(counts); ++bin)
    squares += (bin - mean) * (bin - mean) * counts[bin];
  // With a total of 1 or less there is no divisor, and the sum of squares itself stands in,
  // without a root.
  const double deviation =
      total > 1 ? std::sqrt(squares / static_cast<double>(total - 1)) : squares;
  HistogramSummary summary{.mean = Truncate(mean + 0.5), .deviation = Truncate(deviation + 0.5)};
  std::int64_t runningSum = 0;
  for (int bin = 0; bin < std::ssize(counts); ++bin) {
    runningSum += counts[bin];
    // With a total of -4 the limit is -2, which a running sum of 0 already exceeds, so the median
    // is bin 0 even when that bin is empty. Skipping empty bins must keep this result.
    if (runningSum > total / 2) {
      summary.median = bin;
      break;
    }
  }
  const auto highest = std::ranges::max_element(counts);
  if (highest != counts.end() && *highest > 0)
    summary.mode = static_cast<int>(highest - counts.begin());
  return summary;
}

// Sparse histograms with a few occupied bins anywhere, negative counts and totals of every kind.
TEST(HistogramSummary, SkippingTheEmptyEndsChangesNoBit) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<int> counts(1 + static_cast<int>(random() % 511), 0);
    const int occupied = static_cast<int>(random() % 6);
    for (int k = 0; k < occupied; ++k) {
      counts[random() % counts.size()] =
          static_cast<int>(random() % 2000) - (trial % 7 == 0 ? 600 : 0);
    }
    const std::int64_t sum = std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
    // Each fifth trial passes a total from -4 to 4 that has nothing to do with the counts, which
    // reaches the branches for zero, one and negative totals.
    const std::int64_t total = trial % 5 == 0 ? static_cast<std::int64_t>(random() % 9) - 4 : sum;
    ASSERT_EQ(HistogramStatistics(counts, total), PlainHistogramStatistics(counts, total)) << trial;
  }
}

TEST(MovingAverage, TheWindowShrinksAtBothEnds) {
  // At the ends the divisor is the number of values really in the window: in the next case the
  // first result is (1 + 0) / 2 = 0.5, rounded to 1.
  EXPECT_THAT(MovingAverageRounded(std::vector{0, 0, 3, 0, 0, 0}, 1),
              ElementsAre(0, 1, 1, 1, 0, 0));
  EXPECT_THAT(MovingAverageRounded(std::vector{1, 0, 0, 5}, 1), ElementsAre(1, 0, 2, 3));
  EXPECT_THAT(SmoothProfile(std::vector{3.0, 0.0, 0.0, 9.0}, 1), ElementsAre(1.5, 1, 3, 4.5));
}

TEST(MovingAverage, TheHalfWidthIsCappedBelowHalfTheLength) {
  // Six values allow a radius of 2, which gives 60 / 3, 60 / 4 and 60 / 5. Three values allow 0,
  // so they come back unchanged.
  EXPECT_THAT(MovingAverageRounded(std::vector{60, 0, 0, 0, 0, 0}, 99),
              ElementsAre(20, 15, 12, 0, 0, 0));
  EXPECT_THAT(MovingAverageRounded(std::vector{9, 0, 4}, 99), ElementsAre(9, 0, 4));
  EXPECT_THAT(SmoothProfile({}, 8), IsEmpty());
}

// Added while 1e20 is still in the sum, the 3 is lost.
TEST(MovingAverage, AddsTheEnteringValueBeforeRemovingTheLeavingOne) {
  // Doubles near 1e20 are 16384 apart, so adding 3 changes nothing and removing 1e20 then leaves
  // 0. The opposite order would give 1.
  EXPECT_EQ(SmoothProfile(std::vector{1e20, 0.0, 0.0, 3.0}, 1)[2], 0.0);
}

}  // namespace
}  // namespace vesparol::test
