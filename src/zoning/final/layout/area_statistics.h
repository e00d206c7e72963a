// Whether the margin a photo would gain by taking its rectangle looks like the paper around it.

#pragma once

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/run_shape.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// Compares the pixels of `rectangle` inside `box` that no region except the one at the head of
// the list covers with the pixels of region i's parent that no other region covers, by graded
// mean, median and mode tests over the gray and colour planes. False for a rectangle without
// runs, a box outside the image, an image of another depth, an invalid parent, or when either
// area has no pixel.
bool CompareAreaStatistics(const ZoningState& state, int i, const Box& box,
                           const RunShape& rectangle);

}  // namespace vesparol::zoning
