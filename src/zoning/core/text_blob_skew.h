// The skew and text direction of a blob that is no photo.

#pragma once

#include <span>

#include "zoning/core/skew_evidence.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Sets blob i's skew and direction fields, and support[i] to the evidence behind its angle, 0 for
// none. `support` holds one entry for each blob.
[[nodiscard]] ZoningStatus MeasureTextBlobSkew(ZoningState& state, int i, const SkewUnits& units,
                                               std::span<int> support);

}  // namespace vesparol::zoning
