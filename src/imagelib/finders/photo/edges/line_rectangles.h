// Turns a grid of edge lines into candidate photos. Those whose score exceeds `factor` are appended
// to m_regions, with that score as their confidence.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"
#include "imagelib/finders/photo/edges/line_grid.h"

namespace vesparol::imagelib {

// Those with a line on every side and all their corners in the image.
VardenmorStatus AppendLinePairRectangles(VardenmorContext& context, const LineGrid& grid,
                                         double factor);

// Those with one to four sides on the image's border. The grid is taken to be upright.
void AppendEdgeBoundedRectangles(VardenmorContext& context, const LineGrid& grid, double factor);

}  // namespace vesparol::imagelib
