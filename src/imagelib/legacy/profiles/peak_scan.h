// The one rule by which a signal is cut into peaks.

#pragma once

#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// A peak of this dark share is worth looking at, whatever the rest of the profile holds.
inline constexpr double kClearPeakShare = 0.1;

struct PeakSearch {
  Range range;  // Of the signal; nothing outside it is looked at.
  double minLevel = 0;
  int minWidth = 0;

  // A run that ends at its maximum normally leaves that position for the next run to grow over.
  bool runsMayOverlap = true;
};

// In order, the runs of at least `minWidth` around the local maxima of at least `minLevel`.
std::vector<Range> FindPeakRuns(std::span<const double> signal, const PeakSearch& search);

// Widths are in profile lines. All zero when there is no run.
struct PeakRuns {
  int count = 0;
  int widest = 0;
  int narrowest = 0;
  double meanWidth = 0;
  double endWidth = 0;  // The mean of the first and the last run.
};

PeakRuns SummarisePeakRuns(std::span<const Range> runs);

}  // namespace vesparol::imagelib
