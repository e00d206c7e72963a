// The edge-line search proposes many rectangles for each photo. This keeps the best.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// Leaves described regions that do not touch, the most confident first.
VardenmorStatus RefinePhotoRegions(VardenmorContext& context, int skewCandidateCount);

}  // namespace vesparol::imagelib
