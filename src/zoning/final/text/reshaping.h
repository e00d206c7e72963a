// Thin straight strokes among the text-like regions are rules: each is grown along its line over
// the other pieces of the same rule, which it takes in, and becomes a drawing.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus ReshapeTextLikeRegions(ZoningState& state);

}  // namespace vesparol::zoning
