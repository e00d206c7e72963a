// From a cluster of components to the one component that stands for them all.

#pragma once

#include <span>
#include <vector>

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"
#include "imagelib/legacy/text/clusters.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// The box of each component in the page's own frame: u as x and v as y.
std::vector<Box> DeskewedBoxes(const VardenmorContext& context);

// Gives the first member of each cluster the shape of its zone, and removes the other members and
// whatever the zone absorbed. A cluster that comes to no zone loses all its members. On failure
// the zones built so far stay and nothing is removed.
VardenmorStatus BuildTextZones(VardenmorContext& context, std::span<const TextCluster> clusters,
                               std::span<const Box> pageBoxes);

}  // namespace vesparol::imagelib
