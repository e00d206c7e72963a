// The line pitch that a seed of one line borrows from the bands of its neighbours.

#pragma once

#include <vector>

#include "zoning/core/state.h"
#include "zoning/regions/blob_group_features.h"
#include "zoning/regions/group_axis.h"
#include "zoning/regions/group_growth.h"

namespace vesparol::zoning {

// Marks the blobs in reach of the seed along `axis`, then sets attempt.bands.pitch and
// attempt.pitchKnown from the nearest lines of those blobs above and below the attempt's box.
void BorrowPitchFromNeighbours(const std::vector<BlobRecord>& blobs,
                               const BlobFeatureList& features, GroupingWork& work,
                               const GroupAxis& axis, const GroupScale& scale,
                               GroupAttempt& attempt);

}  // namespace vesparol::zoning
