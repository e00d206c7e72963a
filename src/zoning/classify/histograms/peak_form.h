// The two forms of the peak analysis, of a 256-bin gray histogram and of a 511-bin
// colour-difference histogram, and what both halves of the analysis read of a histogram.

#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace vesparol::zoning {

// What the two forms of the analysis do differently.
struct PeakForm {
  double markScale;
  bool dipsLoseHighMarks;
  int wideningBins;
  int maxCoreWidth;
  int maxCoreWidthFewSegments;
  double weakSeedShare;
  double weakSlopeShare;
  double strongSeedShare;
  double strongSlopeShare;
  bool lowerCutToSeed;  // Cut and floor never lie above the seed level.
  double coreMassShare;
  int windowBins;
  int lowTailMargin;   // The low tail lies below the lowest window start less this.
  int highTailMargin;  // The high tail starts this far above the highest window end.
};

inline constexpr PeakForm kGrayForm{
    .markScale = 1.0,
    .dipsLoseHighMarks = false,
    .wideningBins = 4,
    .maxCoreWidth = 24,
    .maxCoreWidthFewSegments = 32,
    .weakSeedShare = 0.04,
    .weakSlopeShare = 0.01,
    .strongSeedShare = 0.08,
    .strongSlopeShare = 0.02,
    .lowerCutToSeed = true,
    .coreMassShare = 0.7,
    .windowBins = 32,
    .lowTailMargin = 4,
    .highTailMargin = 5,
};

inline constexpr PeakForm kDifferenceForm{
    .markScale = 0.5,
    .dipsLoseHighMarks = true,
    .wideningBins = 8,
    .maxCoreWidth = 32,
    .maxCoreWidthFewSegments = 40,
    .weakSeedShare = 0.03,
    .weakSlopeShare = 0.01,
    .strongSeedShare = 0.06,
    .strongSlopeShare = 0.02,
    .lowerCutToSeed = false,
    .coreMassShare = 0.75,
    .windowBins = 64,
    .lowTailMargin = 8,
    .highTailMargin = 9,
};

inline int BinCount(std::span<const int> histogram) { return static_cast<int>(histogram.size()); }

// Bins [first, end), clipped to the histogram.
inline std::int64_t SumOfBins(std::span<const int> histogram, int first, int end) {
  std::int64_t sum = 0;
  for (int bin = std::max(first, 0); bin < std::min(end, BinCount(histogram)); ++bin) {
    sum += histogram[bin];
  }
  return sum;
}

}  // namespace vesparol::zoning
