// The text lines of each region along its text direction: they settle the direction of regions
// that read better the other way, and turn into class evidence.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Needs the border counts of the geometry scoring. Fails only when a region's histograms cannot
// be built.
[[nodiscard]] ZoningStatus ScoreTextLines(ZoningState& state);

}  // namespace vesparol::zoning
