// A record's ink against a gray level: the pixels of the record that lie at another level than
// the one that counts as its paper. Text and line art show as ink on the level they stand on; a
// patch of one gray shows none. Line profiles, class measures and aligned grouping all look at a
// record through such a window.

#pragma once

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/shape_record.h"
#include "zoning/core/records.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// Only a region with pixels in its box, an outline and a parent in the list can be measured.
bool CanMeasureInk(const ZoningState& state, const RegionRecord& region);

// A window over the record's box: its pixels current, those off the level whose level-map code is
// `paperCode` foreground, the rest background.
Window LevelInkWindow(const ZoningState& state, const ShapeRecord& record, Label paperCode);

// The same against the region's own level.
Window OwnLevelInkWindow(const ZoningState& state, const RegionRecord& region);

}  // namespace vesparol::zoning
