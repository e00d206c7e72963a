// The skew of a page, from the directions in which its words line up.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// Sets m_Skew, then squares to it each non-text component that has the room.
VardenmorStatus EstimateSkew(VardenmorContext& context);

}  // namespace vesparol::imagelib
