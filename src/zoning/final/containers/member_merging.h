// Members that reach out of their container are united with it; a background region that holds
// members becomes a container.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"
#include "zoning/final/containers/container_runs.h"

namespace vesparol::zoning {

struct MergeOutcome {
  ZoningStatus status = ZS_OK;
  bool changed = false;  // Members were united with c, or c became a container.
};

MergeOutcome MergeProtrudingMembers(ZoningState& state, int c, const RegionMarks& marks);
MergeOutcome PromoteBackgroundRegion(ZoningState& state, int c, const RegionMarks& marks);

}  // namespace vesparol::zoning
