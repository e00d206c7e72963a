// The bins of a projection profile that cross enough of the shape for their shares to mean
// something: a line that merely clips a corner has so few pixels that its share is noise.

#pragma once

#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/profile_bin.h"

namespace vesparol {

// A bin is covered when it crosses more shape pixels than this: a tenth of an inch, at least 1, or
// a tenth of the fullest bin where that is less.
int CoveredBinThreshold(std::span<const ProfileBin> bins, int pixelsPerInch);

// The first of the longest runs of covered bins; empty when no bin is covered.
Range LongestCoveredRun(std::span<const ProfileBin> bins, int threshold);

}  // namespace vesparol
