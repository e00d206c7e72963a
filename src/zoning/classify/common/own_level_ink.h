// A region's ink against its own gray level: the pixels of the region that lie at another level
// than its own. Text and line art show as ink on the level they stand on; a patch of one gray
// shows none.

#pragma once

#include "regiontoolkit/label_map.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// Only a region with pixels in its box, an outline and a parent in the list can be measured.
bool HasOwnLevelInk(const ZoningState& state, const RegionRecord& region);

// A window over the region's box: its pixels current, its ink foreground, the rest background.
Window OwnLevelInkWindow(const ZoningState& state, const RegionRecord& region);

}  // namespace vesparol::zoning
