// At the end of blob extraction a content blob may straddle the edge of a level blob: half on a
// tinted panel, half off it. Each straddler is given to one level blob, which takes in its shape
// and becomes its parent; straddlers that are small or thin, fringes of the level blob or of the
// image border, leave the list.

#pragma once

#include "zoning/core/state.h"

namespace vesparol::zoning {

// The first `levelBlobCount` blobs are the level blobs; every blob must carry its run shape.
void MergeOverlappingBlobs(ZoningState& state, int levelBlobCount);

}  // namespace vesparol::zoning
