// Text regions that overlap, or are stacked in one column close enough for their size and line
// pitch, are merged into one text region.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus GroupTextRegions(ZoningState& state);

}  // namespace vesparol::zoning
