// The regions that came from whole gray levels: the page ground, a tinted panel, the ground of a
// photo or a drawing. They are scored toward PHOTO, DRAWING or BACKGROUND; one that fills its
// skewed rectangle may take over the regions inside it, and one that grows over the regions
// touching it may be replaced by their union. A page left with a single junk-like region is
// background.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// The last step of the third stage; it types the regions again with the best-class choice
// before each of the two phases that take regions over. Fails only when a merged group's outline
// crosses no row or its histograms cannot be built.
[[nodiscard]] ZoningStatus ResolveBackgroundRegions(ZoningState& state);

}  // namespace vesparol::zoning
