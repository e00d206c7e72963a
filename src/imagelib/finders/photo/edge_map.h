// Where the preview changes: the borders of prints and the texture within them, but not the bed.

#pragma once

#include "imagelib/core/context.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// The edge strength of each pixel, from 0 to 178. All zero for an image one pixel wide or high.
ByteMap BuildEdgeMap(const VardenmorContext& context);

// Foreground where the strength reaches the level.
LabelMap BinarizeEdgeMap(ByteMap strengths, int level);

// The edges that stand out from the bed's noise. When the gray threshold is so dark that it misses
// pale parts of a print, the strongest of them are added to m_workMap.
LabelMap FindEdges(VardenmorContext& context);

}  // namespace vesparol::imagelib
