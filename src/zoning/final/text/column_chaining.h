// The third search for a text region's group: the sibling text blocks stacked with it in one
// column, across its lines.

#pragma once

#include <vector>

#include "zoning/core/state.h"

namespace vesparol::zoning {

// Whether sibling blocks were chained to the seed; they join the group marks, one for each region
// of the list.
bool ChainTextColumn(const ZoningState& state, int seed, std::vector<bool>& group);

}  // namespace vesparol::zoning
