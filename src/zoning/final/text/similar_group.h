// The regions that a text region would take in when similar text is merged.

#pragma once

#include <vector>

#include "zoning/core/region_box_index.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

using GroupMarks = std::vector<bool>;

// Marks the seed and every region that joins it, one entry for each region of the list, and
// returns how many are marked: 0 for a seed that is no region or has no runs, 1 when nothing
// joins. Changes no region.
int CollectSimilarGroup(const ZoningState& state, int seed, GroupMarks& marks,
                        RegionBoxIndex& boxes);
// The same, filing the region boxes afresh.
int CollectSimilarGroup(const ZoningState& state, int seed, GroupMarks& marks);

}  // namespace vesparol::zoning
