// The last pass of blob extraction traces every component still left in the label map, once its
// gaps are closed. A large component with much background inside is examined for holes: one
// whose holes hold enough content, or that is mostly hollow, is a container, and the content of
// its holes stays behind to become blobs of its own. Then text-like blobs are split at their line
// gaps, every blob gets its final runs and box, containers adopt what they hold, and blobs that
// lie wholly in another content blob leave the list.

#pragma once

#include "regiontoolkit/label_map.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Appends a content blob, without runs, for every component of the label map, and clears it from
// the map: wholly, or for a container all but the content of its holes. A single dilated pixel
// makes no blob. ZS_EMPTY when a hole count finds nothing, which ends the stage.
[[nodiscard]] ZoningStatus RunThirdPass(ZoningState& state);

// Splits every content blob from `levelBlobCount` on that is no container or photo and is large
// enough. Blobs before `thirdPassStart` left the label map before `preClosing` was copied from
// it, so their outlines are painted into it first. Pieces appended are not visited. Fails when an
// outline crosses no row of the image.
[[nodiscard]] ZoningStatus SplitContentBlobsAtLineGaps(ZoningState& state, int levelBlobCount,
                                                       int thirdPassStart, LabelMap& preClosing);

// Every blob without runs gets them from its outline and its area from them, and a blob with
// runs but no area its area; then every box is taken from the outline. Fails when an outline
// crosses no row of the image.
[[nodiscard]] ZoningStatus FinishBlobShapes(ZoningState& state);

// Among the blobs after the level blobs, a container becomes the parent of the blobs its outline
// holds, and a blob whose pixels all lie in another content blob is removed.
void NestContainedBlobs(ZoningState& state, int levelBlobCount);

}  // namespace vesparol::zoning
