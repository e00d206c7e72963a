// A region of a whole gray level grows over the regions that touch it, directly or through one
// another. When the group looks like one picture (photo or background with hardly any text, or
// the same gray as the grown region) the region takes the group's union and becomes one PHOTO,
// DRAWING or BACKGROUND region; size and position vetoes keep the page ground from being merged.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Runs over the regions in order; merged members are removed from the list. Fails when a group's
// outline crosses no row or its histograms cannot be built.
[[nodiscard]] ZoningStatus MergeBackgroundGroups(ZoningState& state);

}  // namespace vesparol::zoning
