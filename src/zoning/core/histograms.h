// Histogram routines that every stage of the engine shares.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vesparol::zoning {

// How often each byte value occurs.
std::vector<int> ByteHistogram(std::span<const std::uint8_t> data);

// A centred moving average whose window shrinks at both ends. A half-width of n / 2 or more is
// lowered to n / 2 - 1; below 1 the input comes back unchanged.
std::vector<double> MovingAverage(std::span<const double> input, int halfWidth);

// The main peak [lo, hi) of a histogram and its share of the mass, found on a smoothed copy
// inside the densest window of 1.5 / levelCount of the bins. All zero for fewer bins than levels.
// No count is negative.
struct MainPeak {
  int lo = 0;
  int hi = 0;
  double share = 0;
};
MainPeak FindMainHistogramPeak(std::span<const int> histogram, int levelCount);

// The count-weighted mean bin, rounded; 0 for an empty histogram.
int HistogramMeanBin(std::span<const int> histogram);

}  // namespace vesparol::zoning
