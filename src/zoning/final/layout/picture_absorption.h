// Pictures take in the regions that lie on them.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus AbsorbIntoPictureRegions(ZoningState& state);

}  // namespace vesparol::zoning
