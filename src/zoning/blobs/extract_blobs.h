// The second stage's first half: from the level map and the cell grid of the first stage to the
// list of blobs. Level blobs come first, the regions of each gray level of about a square inch or
// more; then the compact content found again on the cell grid; then every remaining component
// traced at pixel scale.

#pragma once

#include "regiontoolkit/label_map.h"
#include "zoning/blobs/cell_shapes.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Fills m_blobs and m_levelBlobCount, sets the gap limits and dilation steps, gives the level map
// back in thermometer codes and releases the label map. An image without pixels, resolution or
// cell grid gives an empty list. After a failure the level map stays in one-hot codes.
[[nodiscard]] ZoningStatus ExtractBlobs(ZoningState& state);

// Whether the first stage left a grid and level planes to work on.
bool HasCellsToWorkOn(const ZoningState& state);

// The level passes: from the lightest band to the darkest, every region of cells linked within
// one level whose box covers at least fifteen by fifteen cells becomes a level blob, and its
// pixels of that level leave the label map. Expects the label map and the level map in one-hot
// codes; does nothing when the state has no cells to work on.
void RunLevelPasses(ZoningState& state, CellPassMaps& maps);

// Level k from 1 to 8, coded 255 >> (k - 1) by the first stage, becomes 256 >> k, so that each
// level has a bit of its own; 0, the lightest band, stays. The way back turns every byte that is
// not such a code into 0.
void RecodeLevelMapToOneHot(ByteMap& levelMap);
void RecodeLevelMapToThermometer(ByteMap& levelMap);

}  // namespace vesparol::zoning
