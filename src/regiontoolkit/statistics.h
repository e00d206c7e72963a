// Summaries and smoothing of integer histograms and profiles.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vesparol {

// All in bins.
struct HistogramSummary {
  int mean = 0;       // Rounded half up.
  int deviation = 0;  // The sample deviation, rounded half up.
  int median = 0;     // The first bin at which the running sum exceeds half the total.
  int mode = 0;       // The first of the highest bins.

  bool operator==(const HistogramSummary&) const = default;
};

// `total` is the caller's; the counts are not summed for it.
HistogramSummary HistogramStatistics(std::span<const int> counts, std::int64_t total);

// Centred moving averages whose window shrinks at both ends. The half-width is capped at n / 2 - 1;
// below 1 the result is a copy. The integer form rounds half up.
std::vector<int> MovingAverageRounded(std::span<const int> values, int halfWidth);
std::vector<double> SmoothProfile(std::span<const double> values, int halfWidth);

}  // namespace vesparol
