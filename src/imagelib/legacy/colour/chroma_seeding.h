// Starts new chroma clusters at the summits of one height.

#pragma once

#include "imagelib/core/status.h"
#include "imagelib/legacy/colour/chroma_plane.h"

namespace vesparol::imagelib {

// Every bin that may seed and whose smoothed count is `level` ends up in a new cluster or rejected.
// `noiseLevel` is the smoothed count that says nothing. VS_LIMIT when the summits are too many to
// follow; the plane's clusters are then meaningless.
VardenmorStatus SeedChromaClusters(ChromaPlane& plane, int level, double noiseLevel);

}  // namespace vesparol::imagelib
