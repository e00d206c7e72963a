// Text and table rectangles are split at the gaps of their profiles across the lines, where a part
// looks unlike text.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus SplitTextTableRectangles(ZoningState& state);

}  // namespace vesparol::zoning
