// One photo is proposed many times over: at slightly different skews, and by lines inside it.

#pragma once

#include <vector>

#include "imagelib/core/records.h"

namespace vesparol::imagelib {

// Drops a candidate that is nearly the same as a better one, or lies wholly inside one. Of two that
// are exactly alike, both stay.
void RemoveDuplicatePhotoCandidates(std::vector<VardenmorRegion>& regions);

}  // namespace vesparol::imagelib
