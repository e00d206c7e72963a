// Finds tables among the large, nearly rectangular text components.

#pragma once

#include "imagelib/core/context.h"

namespace vesparol::imagelib {

// Overrides the scores of those with rulings and regular cells between them.
void DetectTables(VardenmorContext& context);

}  // namespace vesparol::imagelib
