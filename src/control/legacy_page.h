// The page as the legacy zoning sees it: one region around everything that is not junk.

#pragma once

#include "imagelib/imagelib.h"

namespace vesparol {

// Zones the library's image and merges the regions. False when the zoning failed.
[[nodiscard]] bool BoundingBoxFromVardenmorAnalysis(imagelib::VardenmorContext& library);

// Leaves only the first visible region, grown to the rectangle around all visible ones; a lone one
// keeps its outline. A list with nothing visible stays as it is.
void MergeVisibleRegions(imagelib::VardenmorContext& library);

}  // namespace vesparol
