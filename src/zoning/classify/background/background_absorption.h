// A region of a whole gray level that fills its skewed rectangle is the ground of a photo or a
// drawing when what lies inside it is mostly photo and background, hardly text, and loosely
// filled: it takes those regions over and becomes one PHOTO or DRAWING region.

#pragma once

#include "zoning/core/state.h"

namespace vesparol::zoning {

// Runs over the regions in order; absorbed regions are removed from the list.
void AbsorbBackgroundRectangles(ZoningState& state);

}  // namespace vesparol::zoning
