// The distinct colours of a component, whatever their brightness.

#pragma once

#include "imagelib/core/status.h"
#include "imagelib/legacy/colour/chroma_plane.h"

namespace vesparol::imagelib {

// Clusters a freshly loaded plane; stray bins stay without a cluster. Gives up with VS_OVERFLOW on
// finding more colours than a drawing has, and with VS_LIMIT on too many summits of one height.
VardenmorStatus FindChromaClusters(ChromaPlane& plane);

// The mean squared distance of the clustered pixels from their centres; 0 without any.
double ChromaSpread(const ChromaPlane& plane);

}  // namespace vesparol::imagelib
