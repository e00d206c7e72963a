// The third stage: every region is scored in the eleven classes and given a first type, tables
// are found on groups of adjacent regions, and the regions that came from whole gray levels are
// decided again.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Zones the container regions again, each on a crop of its own. The stage that does it lies above
// this one, so the driver is handed it; nothing is zoned again without one.
using SubZoneContainersStep = ZoningStatus (*)(ZoningState& state);

// Runs the sub-zoning first when the state allows it, then the scoring passes, the first choice of
// types, the table detection and the background regions; every region's scores sum to 1 at the
// end. Only a failed step stops it.
[[nodiscard]] ZoningStatus ClassifyRegions(ZoningState& state,
                                           SubZoneContainersStep subZoneContainers = nullptr);

}  // namespace vesparol::zoning
