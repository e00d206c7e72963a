// The second stage's second half: from the blob list to the region list. Photo pieces are merged,
// every blob is linked to the level blob or container it lies in, given a skew and a text
// direction, small blobs are grouped into text zones, and each remaining blob becomes one region
// with the same index. The page's text orientation is decided last.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Fills m_regions from m_blobs, which it changes on the way, and sets m_orientation. An empty
// blob list builds no region and leaves the orientation as it was. Fails when a step meets an
// outline that crosses no row of the image.
[[nodiscard]] ZoningStatus BuildRegions(ZoningState& state);

}  // namespace vesparol::zoning
