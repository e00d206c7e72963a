// One zone of the post-pass takes in another that touches or overlaps it.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Region `into` takes the outline around both, holes filled, and the union of the two boxes; its
// area and histograms are counted again. `absorbed` is left as it is: the caller excludes it.
// When the union box is empty only the runs and the box are joined. Fails when no pixel of either
// lies in the union box, and then changes nothing.
[[nodiscard]] ZoningStatus AbsorbZone(ZoningState& state, int into, int absorbed);

}  // namespace vesparol::zoning
