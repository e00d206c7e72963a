/*
 * Checks the histogram, the running statistics and the functions built on them against figures
 * worked out by hand or against a plainer way of counting. Spikes and TwoBells build histograms
 * directly from levels and counts, without an image. The tests of rectangles feed the same random
 * images to the fast code and to a simple pixel loop and demand equal results. The statistics
 * taken straight from pixels are in turn compared with those of a histogram, so the two must agree
 * to the last digit.
 */
#include "services/histogram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#include "services/running_stats.h"

namespace vesparol {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// From pairs of level and count.
Histogram Spikes(std::initializer_list<std::pair<std::uint8_t, int>> spikes) {
  Histogram histogram;
  for (const auto& [level, count] : spikes) histogram.Add(level, count);
  return histogram;
}

// A normal curve scaled so that its top is height; one deviation from the centre it has fallen to
// about 0.61 of that.
struct Bell {
  double height;
  double centre;
  double deviation;

  double At(int level) const {
    return height * std::exp(-std::pow((level - centre) / deviation, 2) / 2);
  }
};

Histogram TwoBells(Bell dark, Bell light) {
  Histogram histogram;
  for (int level = 0; level < Histogram::kBinCount; ++level) {
    // The cast cuts fractions off, so the tails end: a bell of height 1000 and deviation 10 adds
    // nothing of its own from 38 levels away.
    histogram.Add(static_cast<std::uint8_t>(level),
                  static_cast<int>(dark.At(level) + light.At(level)));
  }
  return histogram;
}

TEST(RunningStats, GivesTheSampleDeviationOfValuesWhoseSquaresPass32Bits) {
  RunningStats stats;
  stats.Add(100'000);
  // One value has no sample deviation, as the divisor n - 1 would be 0.
  EXPECT_EQ(stats.StdDev(), 0);
  stats.Add(100'002);
  EXPECT_EQ(stats.Mean(), 100'001);
  EXPECT_DOUBLE_EQ(stats.StdDev(), std::sqrt(2));
}

// The square of this sum rounds up, which would leave a negative number under the root.
TEST(RunningStats, ALargeFlatAreaHasNoDeviation) {
  RunningStats stats;
  // The sum is 255 * 1,054,235 = 268,829,925. Its square is odd and far above 2^53, so no double
  // holds it exactly.
  stats.Add(255, 637 * 1655);
  EXPECT_EQ(stats.StdDev(), 0);
}

// The sample is 10, 10, 20, 60 with mean 25. The squared deviations add up to 225 + 225 + 25 +
// 1225 = 1700, divided by n - 1 = 3. The entropy uses natural logarithms of the shares 1/2, 1/4
// and 1/4. The median is the upper of the two middle values, and the skew is 3 * (25 - 20) over
// the deviation.
TEST(Histogram, StatisticsOfASmallSample) {
  const Histogram histogram = Spikes({{10, 2}, {20, 1}, {60, 1}});
  EXPECT_EQ(histogram.Total(), 4);
  EXPECT_EQ(histogram.Mean(), 25);
  EXPECT_DOUBLE_EQ(histogram.StdDev(), std::sqrt(1700.0 / 3));
  EXPECT_DOUBLE_EQ(histogram.Entropy(), 1.5 * std::log(2));
  EXPECT_EQ(histogram.Median(), 20);
  EXPECT_DOUBLE_EQ(histogram.PearsonSkew(), 15 / std::sqrt(1700.0 / 3));

  // A percentile is the first level whose running share exceeds the number asked for. Level 10
  // reaches 50 percent and so answers 0 and 49; nothing exceeds 100, which gives 0.
  EXPECT_EQ(histogram.Percentile(0), 10);
  EXPECT_EQ(histogram.Percentile(49), 10);
  EXPECT_EQ(histogram.Percentile(99), 60);
  EXPECT_EQ(histogram.Percentile(100), 0);
}

TEST(Histogram, ARangeIncludesBothEnds) {
  const Histogram histogram = Spikes({{19, 1}, {20, 1}, {22, 1}, {23, 3}});
  EXPECT_EQ(histogram.Mean({20, 22}), 21);
  EXPECT_DOUBLE_EQ(histogram.StdDev({20, 22}), std::sqrt(2));
  // 4 of 6 pixels are 66.7 percent, cut to 66.
  EXPECT_EQ(histogram.PercentInRange({22, 23}), 66);
  EXPECT_EQ(histogram.PercentInRange({-5, 300}), 100);
  EXPECT_EQ(histogram.Mean({22, 20}), 0);
}

TEST(Histogram, NothingIsDividedByZero) {
  const Histogram empty;
  EXPECT_EQ(empty.PercentInRange({180, 225}), 0);
  EXPECT_EQ(empty.Median(), 0);
  EXPECT_EQ(empty.Mean(), 0);
  EXPECT_EQ(empty.StdDev(), 0);
  EXPECT_EQ(empty.Entropy(), 0);
  EXPECT_EQ(empty.PearsonSkew(), 0);
  EXPECT_EQ(empty.KittlerThreshold(), 15);
  EXPECT_THAT(empty.FindPeaks(), IsEmpty());
  // Here there are pixels but no deviation, so the skew would be 0 / 0.
  EXPECT_EQ(Spikes({{200, 3}}).PearsonSkew(), 0);
}

// Zones whose class asks for no entropy are judged by their deviation alone, which holds only while
// no entropy is below 0; a single level, however often counted, has exactly 0.
TEST(Histogram, NoEntropyIsBelowZero) {
  for (const int count : {1, 6, 27, 1000003, 2147483647}) {
    EXPECT_EQ(Spikes({{90, count}}).Entropy(), 0) << count;
    // With the largest count the total becomes 2^31, one more than a 32-bit int can hold.
    EXPECT_GT(Spikes({{90, count}, {91, 1}}).Entropy(), 0) << count;
  }
}

TEST(Histogram, ImagesAddUpByLumaOrByGrayLevel) {
  Histogram histogram;
  histogram.AddImage(RgbImage(1, 2, {255, 0, 0, 0, 0, 255}));
  histogram.AddImage(std::vector<std::uint8_t>{128, 128, 4});
  EXPECT_EQ(histogram.Total(), 5);
  // Pure red has luma 76 and pure blue 29; the vector's bytes count as levels directly. The sum is
  // 365, so the integer division is exact.
  EXPECT_EQ(histogram.Mean(), (76 + 29 + 128 + 128 + 4) / 5);
}

// The plain form of AddRect's counting, one pixel at a time.
std::vector<double> PlainBinsOfRect(const RgbImage& image, PixelRect rect) {
  std::vector<double> bins(Histogram::kBinCount);
  // Clipping in the loop bounds also covers inverted rectangles, whose loops do not run at all.
  for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, image.Height()); ++y) {
    for (int x = std::max(rect.left, 0); x < std::min(rect.right, image.Width()); ++x) {
      ++bins[Luma(image.At(x, y))];
    }
  }
  return bins;
}

// Rects inside, across the edges, empty and inverted, on rows too short for the wide reads and
// long enough for them.
template <typename Check>
void OnRandomImagesAndRects(std::uint32_t seed, Check check) {
  // A fixed seed repeats the same trials on each run with the same standard library, so a failure
  // can be reproduced.
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> size(1, 37);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int trial = 0; trial < 400; ++trial) {
    RgbImage image(size(random), size(random));
    for (std::uint8_t& sample : image.Samples()) sample = static_cast<std::uint8_t>(byte(random));
    // Edges may fall up to 5 pixels outside the image, and left and right are drawn independently,
    // so about half the rectangles come out inverted or empty.
    std::uniform_int_distribution<int> across(-5, image.Width() + 5);
    std::uniform_int_distribution<int> down(-5, image.Height() + 5);
    const PixelRect rect{across(random), down(random), across(random), down(random)};
    SCOPED_TRACE(testing::Message()
                 << image.Width() << "x" << image.Height() << " at " << rect.left << "," << rect.top
                 << " to " << rect.right << "," << rect.bottom);
    check(image, rect);
  }
}

TEST(Histogram, AddRectCountsAsThePlainFormOnRandomImagesAndRects) {
  OnRandomImagesAndRects(20261229, [](const RgbImage& image, PixelRect rect) {
    Histogram histogram;
    histogram.AddRect(image, rect);
    EXPECT_THAT(histogram.Bins(), testing::ElementsAreArray(PlainBinsOfRect(image, rect)));
  });
}

TEST(Histogram, AddRectCountsEveryColourByItsLuma) {
  // Every value a byte can take in each channel, in rows of odd and even width.
  for (const int width : {255, 256}) {
    RgbImage image(width, 256 * 3);
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < width; ++x) {
        // Const, yet written through: the pixel refers to the image's own samples.
        const RgbImage::Pixel pixel = image.At(x, y);
        pixel[0] = static_cast<std::uint8_t>(y % 256);
        pixel[1] = static_cast<std::uint8_t>(x);
        // The three blocks of 256 rows shift blue by 0, 85 and 170, so each pair of red and green
        // meets three different blues.
        pixel[2] = static_cast<std::uint8_t>((y / 256 * 85 + x * 7 + y) % 256);
      }
    }
    Histogram histogram;
    histogram.AddImage(image);
    EXPECT_THAT(histogram.Bins(),
                testing::ElementsAreArray(PlainBinsOfRect(image, image.Bounds())));
  }
}

void ExpectSameStats(const RunningStats& found, const Histogram& counted) {
  // Exact comparison is intended even for the doubles: both sides must derive their results from
  // the same sums in the same way.
  EXPECT_EQ(found.Count(), counted.Total());
  EXPECT_EQ(found.Mean(), counted.Mean());
  EXPECT_EQ(found.StdDev(), counted.StdDev());
}

TEST(LumaStatsOfRect, GivesTheStatisticsOfTheCountedLevelsOnRandomImagesAndRects) {
  OnRandomImagesAndRects(20261230, [](const RgbImage& image, PixelRect rect) {
    Histogram counted;
    counted.AddRect(image, rect);
    ExpectSameStats(LumaStatsOfRect(image, rect), counted);
  });
}

// Squares of white pass 2^31 after 33,000 pixels, which the sums must outlast; the dark stripe
// keeps the deviation from being 0 whatever the sums.
TEST(LumaStatsOfRect, SumsTheSquaresOfALargeWhiteRectWithoutOverflow) {
  // The white rows alone sum to 347,900 * 65,025, about 2.3 * 10^10, beyond 32 bits even unsigned.
  // Three dark rows of 500 make the mean 255 * 497 / 500.
  RgbImage image(700, 500, 255);
  FillRect24(image, {0, 0, 700, 3}, 0);
  const RunningStats stats = LumaStatsOfRect(image, image.Bounds());
  Histogram counted;
  counted.AddImage(image);
  ExpectSameStats(stats, counted);
  EXPECT_EQ(stats.Mean(), 255.0 * 497 / 500);
}

// The second argument is the reach to each side, and the sum is divided by the bins actually
// present. With reach 1 the first bin is (6 + 0) / 2 = 3 and the last (9 + 0) / 2 = 4.5; reach 9
// averages all five, 18 / 5.
TEST(SmoothBins, TheWindowShrinksAtBothEnds) {
  const std::vector<double> bins = {6, 0, 3, 9, 0};
  EXPECT_EQ(SmoothBins(bins, 0), bins);
  EXPECT_THAT(SmoothBins(bins, 1), ElementsAre(3, 3, 4, 4, 4.5));
  EXPECT_THAT(SmoothBins(bins, 9), ElementsAre(3.6, 3.6, 3.6, 3.6, 3.6));
}

TEST(FindPeaks, APeakCountsOnlyOnceARiseFollowsIt) {
  EXPECT_THAT(Spikes({{128, 1000}}).FindPeaks(), IsEmpty());
  // The last field is the percentage of pixels in the peak's range. The bells' areas are as 1000 *
  // 10 to 800 * 12, which puts about 51 percent in the dark one.
  EXPECT_THAT(TwoBells({1000, 60, 10}, {800, 180, 12}).FindPeaks(),
              ElementsAre(FieldsAre(0, 69, 140, DoubleNear(51.04, 0.005))));
}

// Smoothing leaves 2/21 of a spike, so the one of 100 stays below the noise height of 20.
TEST(FindPeaks, ALowSummitIsCountedWithTheNextPeak) {
  // The ranges exclude their upper end. The second holds the spikes of 100 and 900, so 1000 of
  // 4000 pixels or 25 percent; no rise follows the spike at 200, so it is not listed.
  EXPECT_THAT(Spikes({{50, 1000}, {100, 100}, {150, 900}, {200, 2000}}).FindPeaks(),
              ElementsAre(FieldsAre(0, 54, 99, 25), FieldsAre(99, 154, 199, 25)));
}

TEST(FindPeaks, PeaksAtBothEndsOfTheScale) {
  EXPECT_THAT(Spikes({{0, 10}, {100, 30}}).FindPeaks(), ElementsAre(FieldsAre(0, 0, 99, 25)));
  // The range from 254 up to but excluding 255 misses the spike itself, hence its share of 0.
  EXPECT_THAT(Spikes({{50, 1000}, {255, 3000}}).FindPeaks(),
              ElementsAre(FieldsAre(0, 54, 254, 25), FieldsAre(254, 255, 255, 0)));
}

// Once smoothed, the unequal bells cross near 164, far from the 140 half-way between them.
TEST(KittlerThreshold, LiesWhereTheTwoClassesCross) {
  // Equal bells cross half-way, at (80 + 160) / 2 = 120.
  EXPECT_NEAR(TwoBells({1000, 80, 20}, {1000, 160, 20}).KittlerThreshold(), 120, 1);
  EXPECT_EQ(TwoBells({100, 80, 30}, {3000, 200, 8}).KittlerThreshold(), 164);
}

// Smoothing spreads the dark spike up to 68.
TEST(KittlerThreshold, TakesTheLowestBinOfAnEmptyValley) {
  EXPECT_EQ(Spikes({{60, 1000}, {180, 1000}}).KittlerThreshold(), 68);
}

// A class needs 5 percent of the pixels to count: 49 of 1000 are passed over as a tail and the
// threshold falls on the other spike, while 50 are enough. The result is also held between 15 and
// 240.
TEST(KittlerThreshold, KeepsOutOfTheTailsAndTheEndsOfTheScale) {
  EXPECT_EQ(Spikes({{60, 49}, {180, 951}}).KittlerThreshold(), 180);
  EXPECT_EQ(Spikes({{60, 50}, {180, 950}}).KittlerThreshold(), 68);
  EXPECT_EQ(Spikes({{60, 951}, {180, 49}}).KittlerThreshold(), 60);
  EXPECT_EQ(Spikes({{5, 100}}).KittlerThreshold(), 15);
  EXPECT_EQ(Spikes({{255, 100}}).KittlerThreshold(), 240);
}

}  // namespace
}  // namespace vesparol
