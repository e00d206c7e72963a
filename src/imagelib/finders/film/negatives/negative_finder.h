// Finds the frames on strips of negative film.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// The context needs an image and a resolution.
VardenmorStatus FindNegatives(VardenmorContext& context);

}  // namespace vesparol::imagelib
