// From words to zones of text.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// Replaces each cluster of text components by one zone, measures its lines and sets m_orientation.
VardenmorStatus GroupTextComponents(VardenmorContext& context);

}  // namespace vesparol::imagelib
