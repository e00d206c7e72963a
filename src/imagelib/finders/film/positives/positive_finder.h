// Finds the frames on strips of positive film.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// The context needs an image and a resolution.
VardenmorStatus FindPositiveFrames(VardenmorContext& context);

}  // namespace vesparol::imagelib
