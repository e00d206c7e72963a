// The narrow cores of a histogram's peaks, before their pixels are counted.

#pragma once

#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "zoning/classify/histograms/peak_form.h"

namespace vesparol::zoning {

struct PeakCore {
  Range bins;           // Empty at its segment's start when the segment has no core.
  bool strong = false;  // Its segment began at a bin of the high mark.
};

// The mean over five bins, over fewer where the histogram ends.
std::vector<double> SmoothFiveBins(std::span<const int> histogram);

// One core for each marked segment of the smoothed histogram, in ascending bin order.
std::vector<PeakCore> FindPeakCores(std::span<const int> histogram, const PeakForm& form);

}  // namespace vesparol::zoning
