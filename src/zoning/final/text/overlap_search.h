// The first searches for a text region's group: the smaller regions that its own shape
// swallows. The shape is tried first as the outline without its concave corners, then as the
// rectangle at the region's skew.

#pragma once

#include <vector>

#include "zoning/core/region_box_index.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// Whether the regions swallowed by one of the seed's shapes, all of the seed's type, were found;
// they join the group marks, one for each region of the list. A shape whose swallowed regions mix
// types is not used.
bool FindOverlapGroup(const ZoningState& state, int seed, std::vector<bool>& group,
                      RegionBoxIndex& boxes);
// The same, filing the region boxes afresh.
bool FindOverlapGroup(const ZoningState& state, int seed, std::vector<bool>& group);

}  // namespace vesparol::zoning
