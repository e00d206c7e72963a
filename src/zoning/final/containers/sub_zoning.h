// Before the third stage scores anything, each container region is judged: dissolved into its
// members, rebuilt without them, or zoned again on a crop of its own by a second engine, one
// level deep.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Runs the four stages on the crop that a state has just received, without progress reports.
// The stages live above this folder, so the driver hands this in.
using CropZoning = ZoningStatus (*)(ZoningState& crop);

[[nodiscard]] ZoningStatus SubZoneContainers(ZoningState& state, CropZoning zoneCrop);

}  // namespace vesparol::zoning
