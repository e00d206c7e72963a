#include "zoning/final/colour/colour_rules.h"

#include <gtest/gtest.h>

#include "regiontoolkit/statistics.h"
#include "zoning/support/random_planes.h"

namespace vesparol::zoning {
namespace {

// The means from the channels' sums must be those that HistogramStatistics gives of the channels'
// histograms, counted pixel by pixel, halves included.
TEST(ChannelSums, GiveTheMeansOfTheChannelHistograms) {
  ChannelSums sums;
  ChannelHistograms plain{};
  std::int64_t pixels = 0;
  test::ForRandomRuns(
      5,
      [&](const std::array<ByteMap, 3>& planes, int y, Range run) {
        sums.AddRun(planes, y, run);
        for (int x = run.start; x < run.end; ++x) {
          for (int channel = 0; channel < 3; ++channel) ++plain[channel][planes[channel].At(x, y)];
        }
        pixels += std::max(run.Length(), 0);
      },
      [&](int trial) {
        const std::array<int, 3> means = sums.Means(pixels);
        for (int channel = 0; channel < 3; ++channel) {
          ASSERT_EQ(means[channel], HistogramStatistics(plain[channel], pixels).mean)
              << "trial " << trial << ", channel " << channel;
        }
      });
}

// Runs far longer than the random ones, starting and ending inside and on blocks of sixteen, over
// rows where every byte value occurs and the values climb with the column.
TEST(ChannelSums, LongRunsGiveTheMeansOfTheirHistograms) {
  constexpr int kWidth = 1200;
  std::array<ByteMap, 3> planes{ByteMap({kWidth, 1}), ByteMap({kWidth, 1}), ByteMap({kWidth, 1})};
  for (int x = 0; x < kWidth; ++x) {
    planes[0].At(x, 0) = static_cast<std::uint8_t>(x);
    planes[1].At(x, 0) = static_cast<std::uint8_t>(x * 7 / 5);
    planes[2].At(x, 0) = static_cast<std::uint8_t>(x < 600 ? 255 : x / 5);
  }
  for (const Range run : {Range{0, kWidth}, Range{3, 1197}, Range{16, 1184}, Range{599, 616},
                          Range{250, 265}, Range{1199, 1200}}) {
    ChannelSums sums;
    sums.AddRun(planes, 0, run);
    ChannelHistograms plain{};
    for (int x = run.start; x < run.end; ++x) {
      for (int channel = 0; channel < 3; ++channel) ++plain[channel][planes[channel].At(x, 0)];
    }
    const std::array<int, 3> means = sums.Means(run.Length());
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_EQ(means[channel], HistogramStatistics(plain[channel], run.Length()).mean)
          << run.start << ".." << run.end << ", channel " << channel;
    }
  }
}

TEST(ChannelSums, AHalfRoundsUpAndNoPixelsMeanZero) {
  std::array<ByteMap, 3> planes{ByteMap({2, 1}, 1), ByteMap({2, 1}, 0), ByteMap({2, 1}, 7)};
  planes[0].At(1, 0) = 2;
  ChannelSums sums;
  EXPECT_EQ(sums.Means(0), (std::array<int, 3>{0, 0, 0}));
  sums.AddRun(planes, 0, {0, 2});
  EXPECT_EQ(sums.Means(2), (std::array<int, 3>{2, 0, 7}));
}

}  // namespace
}  // namespace vesparol::zoning
