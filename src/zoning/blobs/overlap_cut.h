// Snapping turns near-rectangular level blobs into exact rectangles, which may then reach into a
// level blob of another level that kept its free outline. The free-form blob gives up what such a
// rectangle covers; rectangles are never changed.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Among the first `count` blobs, which must carry their run shapes, every free-form blob loses
// the pixels of each rectangle of another level that partly overlaps it, neither holding the
// other, and keeps the largest piece left. ZS_EMPTY, with that blob as it was and the remaining
// pairs uncut, when a rectangle covers all that is left of a blob.
[[nodiscard]] ZoningStatus CutBlobOverlaps(ZoningState& state, int count);

}  // namespace vesparol::zoning
