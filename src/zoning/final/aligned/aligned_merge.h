// The sets of aligned grouping: seeds that hold one line or one column, grown along their band
// over close neighbours, merged into the seed's shape when the set lines up well enough.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"
#include "zoning/final/aligned/line_measures.h"

namespace vesparol::zoning {

// Sets the group id of every member of each accepted set, numbered in order of acceptance; the
// member of lowest index takes the merged shape and becomes one text line. The others stay in
// the list for the caller to remove.
[[nodiscard]] ZoningStatus MergeAlignedRegions(ZoningState& state, AlignedMeasures& measures);

}  // namespace vesparol::zoning
