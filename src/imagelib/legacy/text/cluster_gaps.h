// The space that a page usually leaves between its lines.

#pragma once

#include <span>

#include "imagelib/legacy/text/clusters.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// In pixels, across the lines, and generous enough to span most of the usual gaps. It is `reach`
// when no gap is usual, and 0 when there are too few clusters to tell.
int EstimateClusterGap(std::span<const TextCluster> clusters, Axis lines, int reach, int dpi);

}  // namespace vesparol::imagelib
