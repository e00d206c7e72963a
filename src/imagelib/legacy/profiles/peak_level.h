// How high a peak of a profile must be to count as a line of text.

#pragma once

#include <optional>
#include <span>

#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// The level, below `topLevel`, at which the runs are most like lines of text. Nothing when no level
// stands out, or when `minWidth` is not positive.
std::optional<double> ScanPeakThresholds(std::span<const double> signal, int minWidth,
                                         double topLevel, Resolution dpi);

}  // namespace vesparol::imagelib
