// The first stage: the page's gray scale cut into levels, the level map and the cell grid.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Builds the level histograms and thresholds, the level map and the cell grid. Does nothing for
// an image without pixels or resolution.
[[nodiscard]] ZoningStatus RunStage1(ZoningState& state);

}  // namespace vesparol::zoning
