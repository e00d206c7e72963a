// Small regions lying on a much larger one, or touching a container, become junk.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus DemoteCoveredRegions(ZoningState& state);

}  // namespace vesparol::zoning
