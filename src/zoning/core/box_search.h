// A search along a list of boxes for the next one that shares a pixel with a given box, for the
// passes that look at every blob of a page for the few that meet one of them.

#pragma once

#include <span>

#include "regiontoolkit/geometry.h"

namespace vesparol::zoning {

// The index of the first box from `from` on that overlaps `box`, as BoxesOverlap tells; the
// list's size when none does.
int NextOverlappingBox(std::span<const Box> boxes, const Box& box, int from);

}  // namespace vesparol::zoning
