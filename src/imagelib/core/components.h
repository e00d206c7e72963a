// From the thresholded page to its connected components.

#pragma once

#include "imagelib/core/context.h"

namespace vesparol::imagelib {

// Builds the maps, the margins and m_components, with m_nonText decided.
void ExtractComponents(VardenmorContext& context);

}  // namespace vesparol::imagelib
