// Whether a thin member divides what side grouping added, as a rule between two text columns would.

#pragma once

#include <cstdint>
#include <vector>

#include "zoning/core/state.h"
#include "zoning/regions/blob_group_features.h"
#include "zoning/regions/group_axis.h"

namespace vesparol::zoning {

// Whether the flagged blobs are two parts divided by the thinnest of them across `axis`, as by a
// rule between two columns of text. `bandSize` is the group's; at least one blob is flagged.
bool SplitByThinMember(const ZoningState& state, const BlobFeatureList& features,
                       const GroupAxis& axis, double bandSize,
                       const std::vector<std::uint8_t>& flagged);

}  // namespace vesparol::zoning
