// What the colour tests share: the channel differences of a pixel, and the three figures that the
// colour rules read from a set of pixels — how widely the channel differences spread, how far the
// channel means lie apart, and how far the means of the differences lie apart. A gray pixel has
// equal channels, so all three stay small for gray pixels, however dark or light.

#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "regiontoolkit/shape_counts.h"
#include "zoning/classify/histograms/colour_difference.h"
#include "zoning/core/records.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// Red less green, green less blue and blue less red of the pixel at (x, y), each plus the offset.
// Inline: the tests call it for every pixel of a region, often more than once.
inline std::array<int, 3> ChannelDifferences(const ZoningState& state, int x, int y, int offset) {
  const int red = state.m_planes[0].At(x, y);
  const int green = state.m_planes[1].At(x, y);
  const int blue = state.m_planes[2].At(x, y);
  return {red - green + offset, green - blue + offset, blue - red + offset};
}

// Red, green and blue.
using ChannelHistograms = std::array<LevelCounts, 3>;

// The sum of each channel's values over runs of pixels, for the channel means. The mean of a
// histogram is the sum of its bins' values times their counts over the total; every product and
// every partial sum is an integer below 2^53, so the doubles hold them exactly and the sum of the
// pixels' values gives the very mean that HistogramStatistics gives of their histogram.
class ChannelSums {
 public:
  // Pixels [run.start, run.end) of row y, which must lie inside the planes.
  void AddRun(const std::array<ByteMap, 3>& planes, int y, Range run);

  // Each channel's mean over `total` pixels, rounded half up as HistogramStatistics rounds it.
  std::array<int, 3> Means(std::int64_t total) const;

 private:
  std::array<std::int64_t, 3> m_sums{};
};

// The region's own red, green and blue histograms; all zero when it has none.
ChannelHistograms RegionChannelHistograms(const RegionRecord& region);

struct ColourSpread {
  int largestDeviation = 0;  // Of the three difference histograms.
  int channelGap = 0;        // The largest gap between two channel means.
  int differenceGap = 0;     // The largest gap between two difference means.
  std::array<int, 3> differenceMeans{};
};

// Means and deviations as HistogramStatistics gives them over the totals named.
ColourSpread MeasureColourSpread(const ChannelHistograms& channels, std::int64_t channelTotal,
                                 const ColourDifferenceHistograms& differences,
                                 std::int64_t differenceTotal);

// The same from the channel means.
ColourSpread MeasureColourSpread(const std::array<int, 3>& channelMeans,
                                 const ColourDifferenceHistograms& differences,
                                 std::int64_t differenceTotal);

// Differences that spread widely, channels far apart, or differences whose means part.
bool MeetsColourRules(const ColourSpread& spread);

// The largest of |a - b|, |b - c| and |c - a|.
int LargestGap(int a, int b, int c);

}  // namespace vesparol::zoning
