// Scanned pictures and tinted panels are rectangles, turned by the skew of the scan. A blob whose
// outline is nearly such a rectangle and fills it gets the exact rectangle as its outline and the
// rectangle's skew; a snapped photo that is no container takes in the blobs inside it.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Snaps the first `levelBlobCount` blobs, keeping their areas, and then builds the run shape of
// each of them that has none. Fails when an outline crosses no row of the image.
[[nodiscard]] ZoningStatus SnapLevelBlobsToRectangles(ZoningState& state, int levelBlobCount);

struct PhotoSnapping {
  ZoningStatus status = ZS_OK;
  int levelBlobCount = 0;  // Lowered for each level blob that a snapped photo took in.
};

// Snaps the photo blobs after the level blobs, unless that would cut into another photo blob; a
// snapped photo that is no container clears its rectangle from the label map and removes every
// blob inside it. Fails when an outline crosses no row of the image.
[[nodiscard]] PhotoSnapping SnapPhotoBlobsToRectangles(ZoningState& state, int levelBlobCount);

}  // namespace vesparol::zoning
