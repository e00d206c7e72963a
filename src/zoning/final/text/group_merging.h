// A text region's group fitted to the region hierarchy, and merged with the region into one new
// text region at the end of the list.

#pragma once

#include <vector>

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Members must be siblings of the seed, and the seed's children always join. Under a parent
// among the first `entryCount` regions: with a child of the seed in the group, or no sibling,
// only the children remain; otherwise the siblings and the children. Under any other parent the
// group stays as found, and the children join it.
void ResolveTextGroup(const ZoningState& state, int seed, int entryCount, std::vector<bool>& group);

// Appends the union of the seed and the marked regions, gaps filled and cut free of the other
// regions on it, with their summed evidence; the seed and the members are excluded and name it
// as their container. The merge is given up, changing nothing, when a region on the union would
// cut it into pieces or the union is degenerate. Fails only when its histograms cannot be counted.
[[nodiscard]] ZoningStatus MergeGroupedText(ZoningState& state, int seed,
                                            const std::vector<bool>& group);

}  // namespace vesparol::zoning
