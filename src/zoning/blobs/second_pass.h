// After the level blobs are settled, what is still foreground in the label map is content. The
// second pass finds compact content on the cell grid again: cells linked on three or four sides
// seed regions, regions that hold a cell linked on all four become photo blobs, and small regions
// become content blobs. Larger content without such a cell stays for the pixel-scale pass.

#pragma once

#include "zoning/blobs/cell_shapes.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Appends the blobs of the pass after the first `levelBlobCount` blobs, the level blobs, and
// clears their pixels from the label map. Reuses the cell maps; the visit map is overwritten.
// Fails when an outline crosses no row of the image.
[[nodiscard]] ZoningStatus RunSecondPass(ZoningState& state, CellPassMaps& maps,
                                         int levelBlobCount);

}  // namespace vesparol::zoning
