// Cleaning a merged text zone against its neighbours, then squaring it. Where the zone overlaps
// another text blob only in a thin sliver at the edge of that blob, holding almost no ink, the zone
// gives the shared pixels up; any other overlapping text blob is swallowed, and a zone lying inside
// the blob it swallows takes that blob's place among the parents. Last, the zone becomes its
// bounding rectangle, turned with the group's skew, unless that rectangle would reach into a blob
// it does not hold.

#pragma once

#include "regiontoolkit/label_map.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"
#include "zoning/regions/group_frames.h"

namespace vesparol::zoning {

// Cleans and squares the zone at index `zone`, the merged group of `frame`. Swallowed blobs leave
// the list and join the group. `scratch` is an image-sized map that the caller keeps for all
// zones; it is made on first use and left all background. ZS_FAILED when an outline crosses no row
// of the image.
[[nodiscard]] ZoningStatus CleanUpTextZone(ZoningState& state, TextGroupingWork& work,
                                           const TextGroupFrame& frame, int zone,
                                           LabelMap& scratch);

}  // namespace vesparol::zoning
