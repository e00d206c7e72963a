// Regions lying inside the rectangle of a text group are absorbed into it.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus AbsorbIntoTextRectangles(ZoningState& state);

}  // namespace vesparol::zoning
