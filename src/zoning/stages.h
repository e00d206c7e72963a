// The engine's run in stages, with progress reports between them.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

struct RunOutcome {
  ZoningStatus status = ZS_OK;
  bool done = false;  // The run finished, or was cancelled; false when it failed or had no image.
};

// Runs every stage, reporting progress before each through the state's callback and stopping
// after the report at which the callback cancels. Only a failed stage stops it otherwise.
RunOutcome RunStages(ZoningState& state);

}  // namespace vesparol::zoning
