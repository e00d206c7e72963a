// Whether each region is in colour: its channel differences, the deviation of its colour over a
// grid of cells, and coloured components within it. A gray verdict may still be raised to colour; a
// verdict fixed when the region was made is kept.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus ClassifyRegionColour(ZoningState& state);

}  // namespace vesparol::zoning
