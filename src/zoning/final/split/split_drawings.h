// Drawing pieces cut out of text become junk unless typed regions flank them or they are long
// enough to be rules; every other region takes its sub-type from the peaks of its histograms.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus RefineSplitDrawings(ZoningState& state);

}  // namespace vesparol::zoning
