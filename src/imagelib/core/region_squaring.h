// Ragged outlines become rectangles that follow the page's skew, where there is room for them.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// Junk, tables and regions with four corners keep their outlines. Small regions that a rectangle
// swallows are hidden. Colour is not judged again.
VardenmorStatus SquareRegionsToSkew(VardenmorContext& context);

}  // namespace vesparol::imagelib
