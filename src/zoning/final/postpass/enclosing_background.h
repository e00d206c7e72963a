// The post-pass puts one background region first in the list that encloses every other region.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// May insert a region; when it does anything, the main background stands at index 0 afterwards.
[[nodiscard]] ZoningStatus EnsureBackgroundRegion(ZoningState& state);

}  // namespace vesparol::zoning
