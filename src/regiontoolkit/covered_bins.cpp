/*
 * Derives a pixel count from the resolution and the fullest bin, then finds the longest unbroken
 * run of bins above it.
 */
#include "regiontoolkit/covered_bins.h"

#include <algorithm>

#include "regiontoolkit/rounding.h"

namespace vesparol {
namespace {

constexpr double kCoveredBinInches = 0.1;
constexpr double kCoveredBinShareOfFullest = 0.1;

}  // namespace

int CoveredBinThreshold(std::span<const ProfileBin> bins, int pixelsPerInch) {
  int fullest = 0;
  for (const ProfileBin& bin : bins) fullest = std::max(fullest, bin.shapeCount);
  const int threshold = std::max(1, RoundHalfAway(kCoveredBinInches * pixelsPerInch));
  // At 300 pixels per inch, a fullest bin of 120 gives min(30, 12) = 12; one below 5 gives 0.
  return std::min(threshold, RoundHalfAway(kCoveredBinShareOfFullest * fullest));
}

Range LongestCoveredRun(std::span<const ProfileBin> bins, int threshold) {
  Range longest;
  const int binCount = static_cast<int>(bins.size());
  for (int i = 0; i < binCount;) {
    if (bins[i].shapeCount <= threshold) {
      ++i;
      continue;
    }
    const int start = i;
    while (i < binCount && bins[i].shapeCount > threshold) ++i;
    // With threshold 4, counts 5, 9, 2, 7, 8 give {0, 2}, as the later run only equals it.
    if (i - start > longest.Length()) longest = {start, i};
  }
  return longest;
}

}  // namespace vesparol
