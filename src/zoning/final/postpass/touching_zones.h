// Zones that touch or overlap are merged into one, and the merged zone takes a type that fits
// both.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus MergeTouchingZones(ZoningState& state);

}  // namespace vesparol::zoning
