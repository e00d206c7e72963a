// Finds the junk: specks, faint marks, and lines or shadows at the edge of the scan.

#pragma once

#include "imagelib/core/context.h"

namespace vesparol::imagelib {

// Overrides the scores of the components that look like it.
void ScoreComponentTypes(VardenmorContext& context);

}  // namespace vesparol::imagelib
