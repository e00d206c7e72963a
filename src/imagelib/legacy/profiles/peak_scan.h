// The runs of a profile's peaks, and what their widths say.

#pragma once

#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/peak_runs.h"

namespace vesparol::imagelib {

// A peak of this dark share is worth looking at, whatever the rest of the profile holds.
inline constexpr double kClearPeakShare = 0.1;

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
