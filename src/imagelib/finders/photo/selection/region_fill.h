// The short way to choose among a few candidates, when it is known where the bare bed shows.

#pragma once

#include "imagelib/core/context.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// Drops those that cover more than a square inch of bed, and the smaller of two that overlap. The
// rest are described. `items` is background on the bed.
void MeasureRegionFill(VardenmorContext& context, const LabelMap& items);

}  // namespace vesparol::imagelib
