// The engine's run in stages, with progress reports between them.

#pragma once

#include <cstdint>

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

struct RunOutcome {
  ZoningStatus status = ZS_OK;
  bool done = false;  // The run finished, or was cancelled; false when it failed or had no image.
};

// What a progress callback writes to the cancel byte to stop the run.
inline constexpr std::uint8_t kCancelRun = 1;

// Blobs from the level map and cell grid, then one region for each blob. The blobs are gone
// afterwards unless a step failed.
[[nodiscard]] ZoningStatus RunStage2(ZoningState& state);

// Runs every stage, reporting progress before each through the state's callback and stopping
// after the report at which the callback cancels. Only a failed stage stops it otherwise. The
// outcome is done only when the run was cancelled; finishing a run is left to its caller. Nothing
// runs and nothing is reported for an image without pixels or resolution.
RunOutcome RunStages(ZoningState& state);

}  // namespace vesparol::zoning
