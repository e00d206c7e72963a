// Where a histogram's mass lies and how widely it is spread, unrounded.

#pragma once

#include <cmath>
#include <optional>
#include <span>

namespace vesparol::imagelib {

// In bins.
struct BinMoments {
  double mean = 0;
  double deviation = 0;  // Of the population.
};

// Nothing for a histogram without counts.
inline std::optional<BinMoments> MeasureBinMoments(std::span<const int> counts) {
  double total = 0;
  double sum = 0;
  for (int bin = 0; bin < std::ssize(counts); ++bin) {
    total += counts[bin];
    sum += static_cast<double>(bin) * counts[bin];
  }
  if (total < 1) return std::nullopt;

  const double mean = sum / total;
  double squares = 0;
  for (int bin = 0; bin < std::ssize(counts); ++bin) {
    squares += (bin - mean) * (bin - mean) * counts[bin];
  }
  return BinMoments{.mean = mean, .deviation = std::sqrt(squares / total)};
}

}  // namespace vesparol::imagelib
