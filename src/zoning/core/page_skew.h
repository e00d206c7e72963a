// The page's skew from the angles of the groups of blobs that share one.

#pragma once

#include <vector>

#include "zoning/core/records.h"
#include "zoning/core/skew_groups.h"

namespace vesparol::zoning {

// Returns the page's skew and sets every group's angle: the page's, or one settled along the
// container tree. The group count is first limited to the number of blobs.
double DecidePageSkew(const std::vector<BlobRecord>& blobs, SkewGroups& groups);

}  // namespace vesparol::zoning
