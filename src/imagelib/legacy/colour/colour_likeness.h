// Tells photographs from drawings: a drawing is made of a few flat colours.

#pragma once

#include "imagelib/core/context.h"

namespace vesparol::imagelib {

// Sets the scores of the non-text components.
void ScoreColourClusters(VardenmorContext& context);

}  // namespace vesparol::imagelib
