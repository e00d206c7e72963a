// Histogram routines of the engine. The moving average carries one running sum along the array,
// adding the difference of the entering and the leaving value, so that its last bits follow that
// sum and not a fresh one per position; the peak finders downstream compare neighbouring means
// exactly. The main peak is looked for inside the densest window of the smoothed histogram and
// reaches down both of its slopes; the smoothed counts are whole, so their sums are exact.

#include "zoning/core/histograms.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>

#include "regiontoolkit/histogram_peak.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/statistics.h"

namespace vesparol::zoning {
namespace {

constexpr int kByteValues = 256;
constexpr int kPeakSmoothingHalfWidth = 4;
// The peak window spans one and a half level widths.
constexpr double kPeakWindowLevels = 1.5;
constexpr int kHistogramCopies = 4;

}  // namespace

std::vector<int> ByteHistogram(std::span<const std::uint8_t> data) {
  // On a plain page nearly every byte falls into the same bin, and one counter would make each
  // increment wait for the one before; neighbouring bytes therefore count into separate copies.
  std::array<std::array<std::int64_t, kByteValues>, kHistogramCopies> copies{};
  const std::size_t size = data.size();
  std::size_t i = 0;
  for (; i + kHistogramCopies <= size; i += kHistogramCopies) {
    for (int copy = 0; copy < kHistogramCopies; ++copy) ++copies[copy][data[i + copy]];
  }
  for (; i < size; ++i) ++copies[0][data[i]];
  std::vector<int> histogram(kByteValues);
  for (int value = 0; value < kByteValues; ++value) {
    std::int64_t count = 0;
    for (const std::array<std::int64_t, kByteValues>& copy : copies) count += copy[value];
    histogram[value] =
        static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max()));
  }
  return histogram;
}

std::vector<double> MovingAverage(std::span<const double> input, int halfWidth) {
  std::vector<double> output(input.begin(), input.end());
  const int length = static_cast<int>(input.size());
  const int reach = halfWidth >= length / 2 ? length / 2 - 1 : halfWidth;
  if (reach < 1) return output;

  double sum = 0;
  for (int i = 0; i < reach; ++i) sum += input[i];
  int count = reach;
  for (int i = 0; i <= reach; ++i) {
    sum += input[i + reach];
    ++count;
    output[i] = sum / count;
  }
  for (int i = reach + 1; i <= length - reach - 1; ++i) {
    sum += input[i + reach] - input[i - reach - 1];
    output[i] = sum / count;
  }
  for (int i = length - reach; i < length; ++i) {
    sum -= input[i - reach - 1];
    --count;
    output[i] = sum / count;
  }
  return output;
}

MainPeak FindMainHistogramPeak(std::span<const int> histogram, int levelCount) {
  const int bins = static_cast<int>(histogram.size());
  if (bins < 1 || bins < levelCount || levelCount < 1) return {};

  const std::vector<int> smoothed = MovingAverageRounded(histogram, kPeakSmoothingHalfWidth);
  const int width = std::clamp(RoundHalfAway(bins * kPeakWindowLevels / levelCount), 1, bins);
  const HistogramPeak peak = FindHeaviestPeak(smoothed, {0, bins}, width);
  return {.lo = peak.bins.start, .hi = peak.bins.end, .share = peak.share};
}

int HistogramMeanBin(std::span<const int> histogram) {
  const std::int64_t total = std::accumulate(histogram.begin(), histogram.end(), std::int64_t{0});
  if (total <= 0) return 0;
  return HistogramStatistics(histogram, total).mean;
}

}  // namespace vesparol::zoning
