// Decides which text components belong to one block.

#pragma once

#include <span>
#include <vector>

#include "imagelib/core/records.h"
#include "imagelib/legacy/text/clusters.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// Each plain text component ends up in one cluster. `pageBoxes` are as DeskewedBoxes gives them.
std::vector<TextCluster> ClusterTextComponents(std::span<const VardenmorComponent> components,
                                               std::span<const Box> pageBoxes, int dpi);

}  // namespace vesparol::imagelib
