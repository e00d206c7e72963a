// Tables, single lines of text and flat drawings are filled and grown to their neighbours.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus FillAndGrowRegions(ZoningState& state);

}  // namespace vesparol::zoning
