#include "zoning/final/colour/colour_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "regiontoolkit/channel_agreement.h"
#include "regiontoolkit/statistics.h"

namespace vesparol::zoning {
namespace {

// A region's histograms are gray, then red, green and blue.
constexpr int kFirstColourHistogram = 1;

constexpr int kColourDeviation = 45;      // Above it.
constexpr int kColourChannelGap = 30;     // Above it.
constexpr int kColourDifferenceGap = 42;  // At least.

}  // namespace

void ChannelCounter::AddRun(const std::array<ByteMap, 3>& planes, int y, Range run) {
  if (run.IsEmpty()) return;
  const std::uint8_t* const red = planes[0].Row(y).data();
  if (ChannelsAgree(planes, y, run)) {
    for (int x = run.start; x < run.end; ++x) ++m_grayRuns[red[x]];
    return;
  }
  const std::uint8_t* const green = planes[1].Row(y).data();
  const std::uint8_t* const blue = planes[2].Row(y).data();
  for (int x = run.start; x < run.end; ++x) {
    ++m_channels[0][red[x]];
    ++m_channels[1][green[x]];
    ++m_channels[2][blue[x]];
  }
}

void ChannelCounter::AddTo(ChannelHistograms& histograms) const {
  for (int k = 0; k < 3; ++k) {
    for (int value = 0; value < std::ssize(m_grayRuns); ++value) {
      histograms[k][value] += m_channels[k][value] + m_grayRuns[value];
    }
  }
}

ChannelHistograms RegionChannelHistograms(const RegionRecord& region) {
  ChannelHistograms channels{};
  const int channelCount = static_cast<int>(channels.size());
  if (std::ssize(region.m_histograms) < kFirstColourHistogram + channelCount) return channels;
  for (int k = 0; k < channelCount; ++k)
    channels[k] = region.m_histograms[k + kFirstColourHistogram];
  return channels;
}

int LargestGap(int a, int b, int c) {
  return std::max({std::abs(a - b), std::abs(b - c), std::abs(c - a)});
}

ColourSpread MeasureColourSpread(const ChannelHistograms& channels, std::int64_t channelTotal,
                                 const ColourDifferenceHistograms& differences,
                                 std::int64_t differenceTotal) {
  ColourSpread spread;
  std::array<int, 3> channelMeans{};
  for (int k = 0; k < 3; ++k) {
    channelMeans[k] = HistogramStatistics(channels[k], channelTotal).mean;
    const HistogramSummary summary = HistogramStatistics(differences[k], differenceTotal);
    spread.differenceMeans[k] = summary.mean;
    spread.largestDeviation = std::max(spread.largestDeviation, summary.deviation);
  }
  spread.channelGap = LargestGap(channelMeans[0], channelMeans[1], channelMeans[2]);
  const std::array<int, 3>& means = spread.differenceMeans;
  spread.differenceGap = LargestGap(means[0], means[1], means[2]);
  return spread;
}

bool MeetsColourRules(const ColourSpread& spread) {
  return spread.largestDeviation > kColourDeviation || spread.channelGap > kColourChannelGap ||
         spread.differenceGap >= kColourDifferenceGap;
}

}  // namespace vesparol::zoning
