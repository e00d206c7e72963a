// The ink of one region as aligned grouping sees it: a window over the region's box in which its
// pixels at a reference gray level stay current and the others become foreground.

#pragma once

#include "regiontoolkit/label_map.h"
#include "zoning/core/records.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// A region can only be measured with pixels in its box, an outline and a parent in the list.
bool HasInkWindow(const ZoningState& state, const RegionRecord& region);

// `reference` is the level-map code of the level that counts as paper.
Window InkWindow(const ZoningState& state, const RegionRecord& region, Label reference);

}  // namespace vesparol::zoning
