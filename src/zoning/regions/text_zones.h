// Small blobs gathered into text zones. The blobs that may be text are measured, grouped by how
// their lines and characters line up, framed against their neighbours, and each group is merged
// into one text blob that takes the place of its first member.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Fails when a step meets an outline that crosses no row.
[[nodiscard]] ZoningStatus GroupBlobsIntoTextZones(ZoningState& state);

}  // namespace vesparol::zoning
