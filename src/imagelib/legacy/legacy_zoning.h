// The legacy document zoning, from a loaded image to typed regions.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// Needs an m_dpi of at least 1. On VS_FAILED the context keeps what the stages had found so far.
VardenmorStatus RunLegacyZoning(VardenmorContext& context);

}  // namespace vesparol::imagelib
