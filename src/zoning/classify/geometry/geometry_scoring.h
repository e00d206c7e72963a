// The first scoring pass: evidence from a region's size, shape, ink and surroundings that it is
// junk, such as specks, thin scratches, rims along the page or a background, and punch holes.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Records which image sides each region's box touches, then adds the normalised increments of
// every rule that fires to the region's scores, and finally scores the groups of aligned small
// marks. A loose region may keep a background it overlaps as its new parent. Fails only when a
// region's histograms cannot be built.
[[nodiscard]] ZoningStatus ScoreRegionGeometry(ZoningState& state);

}  // namespace vesparol::zoning
