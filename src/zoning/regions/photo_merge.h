// The extraction cuts a photograph into pieces: a level blob where the picture is of one gray
// level, and photo blobs where it is of others. Merging glues the pieces together again.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Level blobs absorb the photo blobs that overlap them within the same container and become photo
// containers; then every photo blob that is not a plain rectangle absorbs the blobs that touch it
// and lie mostly within or along it. Absorbed blobs leave the list and the level-blob count
// follows. Fails when an outline crosses no row of the image.
[[nodiscard]] ZoningStatus MergePhotoBlobs(ZoningState& state);

}  // namespace vesparol::zoning
