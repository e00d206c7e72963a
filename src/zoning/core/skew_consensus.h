// The blobs of one container form a group; its supported angles are averaged, outliers beyond a
// window of 2.5 degrees split off unless their neighbours overrule them, and the page skew is
// decided from the groups. Small angles snap to 0.

#pragma once

#include <span>

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// `support` holds the evidence behind each blob's own angle, 0 for none; entries of unsupported
// members may be cleared. Every grouped blob gets its group's angle, and the page its skew.
// Changes nothing and gives ZS_EMPTY when `support` does not hold one entry per blob.
[[nodiscard]] ZoningStatus EstimateSkewFromNeighbours(ZoningState& state, std::span<int> support);

}  // namespace vesparol::zoning
