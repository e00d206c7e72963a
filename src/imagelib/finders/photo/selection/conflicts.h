// Settles what still overlaps or touches after the candidates have been compared.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// Leaves no two of m_regions in contact. One that meets no other is left as it is.
VardenmorStatus ResolvePhotoRegionGroups(VardenmorContext& context);

}  // namespace vesparol::imagelib
