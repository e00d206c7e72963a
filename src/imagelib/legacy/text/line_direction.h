// Which way the text lines run around each cluster.

#pragma once

#include <span>

#include "imagelib/core/records.h"
#include "imagelib/legacy/text/clusters.h"

namespace vesparol::imagelib {

// Sets each weight from the members of the clusters within `reach` pixels, its own included.
void EstimateClusterLineDirection(std::span<TextCluster> clusters,
                                  std::span<const VardenmorComponent> components, int reach);

}  // namespace vesparol::imagelib
