// Neighbouring text regions of like size, skew and line pitch are merged into one.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus MergeSimilarTextRegions(ZoningState& state);

}  // namespace vesparol::zoning
