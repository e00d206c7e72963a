// The fourth stage: every region takes its best enabled class, the layout passes group, merge,
// split, reshape and absorb regions by type, and the hierarchy is settled.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Types the regions, runs the layout passes unless the state re-zones a crop, and finalises the
// hierarchy. Only a failed pass stops it; what the passes before it did stays.
[[nodiscard]] ZoningStatus FinalizeRegionTypes(ZoningState& state);

// Every region takes the enabled class of its best score, the lower code winning a tie; with no
// class enabled every region is BACKGROUND.
void AssignFinalTypes(ZoningState& state);

// Excludes every JUNK region, and removes those whose parent is a real region other than a
// background root.
[[nodiscard]] ZoningStatus DropJunkRegions(ZoningState& state);

}  // namespace vesparol::zoning
