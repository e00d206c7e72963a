// The closing steps of text grouping: containers rebuilt around the merged text, text lying
// inside other text removed into its host, and text outlines straightened into rectangles at
// their skew.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus RebuildTextContainers(ZoningState& state);

// A text region wholly inside another leaves the list; the host is traced again from both.
[[nodiscard]] ZoningStatus RemoveNestedText(ZoningState& state);

// A text region that is not yet a rectangle becomes its rectangle at its own skew, unless that
// would reach the pixels of a neighbour.
[[nodiscard]] ZoningStatus StraightenTextRectangles(ZoningState& state);

}  // namespace vesparol::zoning
