// Finds the windows of mounted slides.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// The context needs an image and a resolution.
VardenmorStatus FindSlides(VardenmorContext& context);

}  // namespace vesparol::imagelib
