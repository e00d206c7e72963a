// The search window is 3/16 of the histogram, whatever part of it is searched.

#include "imagelib/core/histogram_peak.h"

#include <algorithm>
#include <iterator>

#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kWindowShare = 1.5 / 8.0;  // Of the histogram's bins.

int WindowWidth(int binCount) { return std::max(Truncate(binCount * kWindowShare), 1); }

}  // namespace

HistogramPeak FindHistogramPeak(std::span<const double> histogram, int firstBin) {
  const int binCount = static_cast<int>(histogram.size());
  if (firstBin < 0 || firstBin > binCount - WindowWidth(binCount)) return {};
  return FindHeaviestPeak(histogram, {firstBin, binCount}, WindowWidth(binCount));
}

HistogramPeak FindHistogramPeakInRange(std::span<const int> histogram, Range range) {
  if (histogram.empty() || range.start < 0 || range.end > std::ssize(histogram)) return {};
  return FindHeaviestPeak(histogram, range, WindowWidth(static_cast<int>(histogram.size())));
}

}  // namespace vesparol::imagelib
