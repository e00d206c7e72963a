// The level blobs are shaped before any content is looked for: blobs of one level whose pixels
// overlap become one, and of the rest only those that stand behind other content stay. The
// pixels of the blobs dropped go back to the label map as content.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Joins every pair of blobs of equal level that share a pixel into the earlier one, which gets
// the outline of their union; the later one leaves the list. The blobs compared keep the run
// shapes built for them, with their areas measured anew. Fails when an outline crosses no row.
[[nodiscard]] ZoningStatus JoinSameLevelBlobs(ZoningState& state);

struct LevelBlobSelection {
  ZoningStatus status = ZS_OK;
  int levelBlobCount = 0;  // The blobs left at the head of the list, all of them level blobs.
};

// Keeps the level blobs that stand for a background, gives the pixels of the others back to the
// label map as foreground and removes them from the list; then clears the label map's border
// bands, also when there was no blob. Expects every blob of the list to be a level blob.
[[nodiscard]] LevelBlobSelection SelectLevelBlobs(ZoningState& state);

}  // namespace vesparol::zoning
