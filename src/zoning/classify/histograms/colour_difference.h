// Two measures of a region on a colour page: how its colour channels differ from each other, and
// how grainy its gray values are.

#pragma once

#include <array>

#include "zoning/core/records.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// Channel differences from -255 to 255, stored 255 up: bin 255 holds the pixels whose two
// channels are equal.
inline constexpr int kDifferenceBinCount = 511;
inline constexpr int kDifferenceOffset = 255;
using DifferenceHistogram = std::array<int, kDifferenceBinCount>;

// Red less green, green less blue, blue less red.
using ColourDifferenceHistograms = std::array<DifferenceHistogram, 3>;

// Counts the channel differences of runs of pixels. Neighbouring pixels of one colour fall in the
// same bins, and each count would wait on the one before, so alternate pixels go to two sets of
// histograms that are added together at the end; the sums are those of one set.
class DifferenceCounter {
 public:
  // Pixels [run.start, run.end) of row y, which must lie inside the planes.
  void AddRun(const std::array<ByteMap, 3>& planes, int y, Range run);

  // Adds the counts so far to `histograms`.
  void AddTo(ColourDifferenceHistograms& histograms) const;

 private:
  std::array<ColourDifferenceHistograms, 2> m_lanes{};
};

// Adds every pixel of the region's run shape inside the image to the three histograms, which the
// caller clears. Nothing without a colour image or a run shape.
void SumRegionColour(const ZoningState& state, const RegionRecord& region,
                     ColourDifferenceHistograms& histograms);

// 0 to 5 votes that the region's gray values are smooth, as drawn colour is, rather than grainy,
// as a photograph is: each vote is a sign of strong steps between flat areas. 0 on a page of
// another depth or for a region outside the image.
int CountTextureVotes(const ZoningState& state, const RegionRecord& region);

}  // namespace vesparol::zoning
