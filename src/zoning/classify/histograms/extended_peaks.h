// The peak analysis of a gray histogram with one more measure: how strongly one or two narrow
// peaks stand out of the histogram when together they hold less than the share that marks a
// drawing on its own.

#pragma once

#include <optional>
#include <span>

#include "zoning/classify/histograms/histogram_peaks.h"

namespace vesparol::zoning {

struct ExtendedPeakSummary {
  HistogramPeakSummary peaks;
  // 0 to 4: how far the main peaks' share, raised by a bonus for peaks that stand far above the
  // rest of the histogram, climbs a ladder of thresholds. 0 unless there are one or two valid
  // peaks holding less than 0.8 of the pixels.
  int dominanceCount = 0;
};

// Nothing for fewer than 100 pixels or no bins: callers then keep what they had.
std::optional<ExtendedPeakSummary> AnalyseHistogramPeaksExtended(std::span<const int> histogram,
                                                                 int pixelCount);

}  // namespace vesparol::zoning
