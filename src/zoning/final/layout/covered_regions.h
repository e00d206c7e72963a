// Text and other regions lying under a picture or table give way to it.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus DemoteCoveredRegions(ZoningState& state);

}  // namespace vesparol::zoning
