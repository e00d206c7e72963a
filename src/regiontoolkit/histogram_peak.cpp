// The highest bin alone is a poor guide, since a narrow spike can top a broad hill that holds far
// more pixels. So a wide window first finds where the mass is, and the peak is sought inside it.

#include "regiontoolkit/histogram_peak.h"

#include <algorithm>
#include <numeric>

namespace vesparol {
namespace {

constexpr double kLeastMass = 0.5;  // A lighter histogram is empty.

template <typename Count>
double Mass(std::span<const Count> histogram, Range bins) {
  return std::accumulate(histogram.begin() + bins.start, histogram.begin() + bins.end, 0.0);
}

// The first of the heaviest windows in the range, or all of a range that is narrower than one.
template <typename Count>
Range HeaviestWindow(std::span<const Count> histogram, Range range, int width) {
  Range best{range.start, std::min(range.start + width, range.end)};
  double mass = Mass(histogram, best);
  double bestMass = mass;
  for (int entering = best.end; entering < range.end; ++entering) {
    mass += histogram[entering] - histogram[entering - width];
    if (mass > bestMass) {
      bestMass = mass;
      best = {entering + 1 - width, entering + 1};
    }
  }
  return best;
}

// The window's first highest bin, and on either side as far as the counts do not rise again.
template <typename Count>
Range SummitWithFlanks(std::span<const Count> histogram, Range window) {
  const auto first = histogram.begin();
  const int summit =
      static_cast<int>(std::max_element(first + window.start, first + window.end) - first);
  Range peak{summit, summit + 1};
  while (peak.start > window.start && histogram[peak.start - 1] <= histogram[peak.start]) {
    --peak.start;
  }
  while (peak.end < window.end && histogram[peak.end] <= histogram[peak.end - 1]) ++peak.end;
  return peak;
}

template <typename Count>
HistogramPeak FindPeak(std::span<const Count> histogram, Range range, int windowWidth) {
  if (range.IsEmpty()) return {range, 0.0};
  const Range window = HeaviestWindow(histogram, range, windowWidth);
  const Range bins = SummitWithFlanks(histogram, window);
  const double total = Mass(histogram, {0, static_cast<int>(histogram.size())});
  return {bins, total >= kLeastMass ? Mass(histogram, bins) / total : 0.0};
}

}  // namespace

HistogramPeak FindHeaviestPeak(std::span<const int> histogram, Range range, int windowWidth) {
  return FindPeak(histogram, range, windowWidth);
}

HistogramPeak FindHeaviestPeak(std::span<const double> histogram, Range range, int windowWidth) {
  return FindPeak(histogram, range, windowWidth);
}

}  // namespace vesparol
