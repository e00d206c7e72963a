// What the document path runs once after the engine: containers are retyped, an enclosing
// background comes first in the list, background regions are resolved, touching and overlapping
// zones are merged, and classes the caller did not ask for fall back to ones it did. It only
// excludes regions; none is removed.

#pragma once

#include "zoning/core/region_class.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// The steps a caller may leave out.
struct PostPassSteps {
  bool ensureBackground = true;
  bool retypeContainers = true;
  bool resolveBackgrounds = true;
};

struct PostPassOutcome {
  ZoningStatus status = ZS_OK;
  bool started = false;  // The run was complete and the steps began.
  bool done = false;     // Nothing to do, or every step finished; false after a failure.
};

// `flags` replaces the run's class flags.
PostPassOutcome ReclassifyAfterRun(ZoningState& state, RegionClassFlags flags,
                                   PostPassSteps steps = {});

}  // namespace vesparol::zoning
