// Whether a thin member divides what side grouping added, as a rule between two text columns would.

#pragma once

#include <vector>

#include "zoning/core/state.h"
#include "zoning/regions/blob_group_features.h"
#include "zoning/regions/group_axis.h"

namespace vesparol::zoning {

// Whether the blobs, listed in ascending order, are two parts divided by the thinnest of them
// across `axis`, as by a rule between two columns of text. `bandSize` is the group's; at least one
// blob is listed.
bool SplitByThinMember(const ZoningState& state, const BlobFeatureList& features,
                       const GroupAxis& axis, double bandSize, const std::vector<int>& blobs);

}  // namespace vesparol::zoning
