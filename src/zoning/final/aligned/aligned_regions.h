// Pieces of one text line, or of one vertical column of text, that earlier stages left apart are
// joined into one text region.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus GroupAlignedRegions(ZoningState& state);

}  // namespace vesparol::zoning
