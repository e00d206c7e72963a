// The main peak of a histogram: the highest bin of its heaviest stretch, with both flanks.

#pragma once

#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/histogram_peak.h"

namespace vesparol::imagelib {

// All zero when the search window, 3/16 of the histogram, does not fit after `firstBin`.
HistogramPeak FindHistogramPeak(std::span<const double> histogram, int firstBin);

// All zero when `range` leaves the histogram.
HistogramPeak FindHistogramPeakInRange(std::span<const int> histogram, Range range);

}  // namespace vesparol::imagelib
