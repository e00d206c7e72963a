// What aligned grouping measures of the regions that take part in it.

#pragma once

#include "zoning/core/state.h"
#include "zoning/final/aligned/line_measures.h"

namespace vesparol::zoning {

// One entry for each region. Regions that are excluded, containers, members of a container or
// background take no part; a region that takes part without pixels in its box, an outline or a
// parent in the list has no measures.
AlignedMeasures MeasureAlignedLines(const ZoningState& state);

}  // namespace vesparol::zoning
