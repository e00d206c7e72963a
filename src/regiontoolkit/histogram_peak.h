// The main peak of a histogram: the highest bin of its heaviest stretch, with both flanks.

#pragma once

#include <span>

#include "regiontoolkit/geometry.h"

namespace vesparol {

struct HistogramPeak {
  Range bins;
  double share = 0;  // Of the whole histogram's mass; 0 for a histogram lighter than one half.
};

// Inside the first of the heaviest windows of `windowWidth` bins in `range`, or all of a narrower
// range. `range` lies in the histogram, `windowWidth` is at least 1 and no count is negative; an
// empty range comes back with no share. Integer counts are summed exactly.
HistogramPeak FindHeaviestPeak(std::span<const int> histogram, Range range, int windowWidth);
HistogramPeak FindHeaviestPeak(std::span<const double> histogram, Range range, int windowWidth);

}  // namespace vesparol
