// A table takes in a region that touches it.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus AbsorbIntoTables(ZoningState& state);

}  // namespace vesparol::zoning
