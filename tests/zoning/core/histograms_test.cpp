#include "zoning/core/histograms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vesparol::zoning {
namespace {

using ::testing::DoubleEq;
using ::testing::ElementsAre;
using ::testing::FieldsAre;

TEST(ByteHistogram, CountsEveryByteIntoItsBin) {
  const std::vector<std::uint8_t> bytes{0, 255, 3, 3};
  const std::vector<int> histogram = ByteHistogram(bytes);
  ASSERT_EQ(histogram.size(), 256u);
  EXPECT_EQ(histogram[0], 1);
  EXPECT_EQ(histogram[3], 2);
  EXPECT_EQ(histogram[255], 1);
  EXPECT_EQ(histogram[4], 0);
}

// Ten values with a half-width of 7: the window is lowered to 4, so the first mean does not yet
// see the 9 five bins on. Three values with a half-width of 1: lowered to 0, a copy.
TEST(MovingAverage, TheHalfWidthStaysBelowHalfTheLength) {
  const std::vector<double> spike{0, 0, 0, 0, 0, 9, 0, 0, 0, 0};
  EXPECT_THAT(MovingAverage(spike, 7),
              ElementsAre(0, 1.5, DoubleEq(9.0 / 7), DoubleEq(9.0 / 8), 1, 1, DoubleEq(9.0 / 8),
                          DoubleEq(9.0 / 7), 1.5, 1.8));
  EXPECT_THAT(MovingAverage(std::vector<double>{3, 0, 6}, 1), ElementsAre(3, 0, 6));
  EXPECT_THAT(MovingAverage(std::vector<double>{}, 4), ElementsAre());
}

// The sum is carried along: once 1e20 has left it, what it swallowed stays lost, where fresh
// sums would give 1 and 1.5. The entering and leaving values are differenced before they meet
// the sum, so two equal huge ones leave the small sum 1 alone.
TEST(MovingAverage, CarriesOneRunningSum) {
  EXPECT_THAT(MovingAverage(std::vector<double>{1e20, 0, 0, 3}, 1),
              ElementsAre(5e19, DoubleEq(1e20 / 3), 0, 0));
  EXPECT_THAT(MovingAverage(std::vector<double>{1e20, -1e20, 1, 1e20, 0, 0}, 1)[2],
              DoubleEq(1.0 / 3));
}

// With no mass the first window wins and the peak's right slope runs over the flat zeros to the
// window's end, 1.5 levels of 256 bins.
TEST(MainHistogramPeak, OfAnEmptyHistogramSpansTheFirstWindow) {
  EXPECT_THAT(FindMainHistogramPeak(std::vector<int>(256, 0), 8), FieldsAre(0, 48, 0.0));
  EXPECT_THAT(FindMainHistogramPeak(std::vector<int>(7, 1), 8), FieldsAre(0, 0, 0.0));
}

// A tall narrow block of 900 and a low wide one of 1500. Smoothed over nine bins, the wide one
// rises 3, 7, 10, 13, 17, 20, 23, 27 from bin 146 to a plateau of 30 on 154 to 195 and falls
// the same way to 203. The densest 48 bins are 151 to 198 (20 + 23 + 27 + 42 * 30 + 27 + 23 +
// 20 = 1400, one more than either neighbour), and the peak runs down both slopes to the
// window's sides. All smoothed bins sum to 2400.
TEST(MainHistogramPeak, IsTheTopOfTheDensestWindowWithItsSlopes) {
  std::vector<int> histogram(256, 0);
  for (int bin = 20; bin < 30; ++bin) histogram[bin] = 90;
  for (int bin = 150; bin < 200; ++bin) histogram[bin] = 30;
  EXPECT_THAT(FindMainHistogramPeak(histogram, 8), FieldsAre(151, 199, DoubleEq(1400.0 / 2400)));
}

TEST(HistogramMeanBin, RoundsTheWeightedMean) {
  EXPECT_EQ(HistogramMeanBin(std::vector{0, 0, 3, 1}), 2);  // 9 / 4
  EXPECT_EQ(HistogramMeanBin(std::vector{1, 1}), 1);        // 1 / 2, half away from 0
  EXPECT_EQ(HistogramMeanBin(std::vector{0, 0, 0}), 0);
}

}  // namespace
}  // namespace vesparol::zoning
