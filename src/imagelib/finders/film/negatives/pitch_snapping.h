// Moves frames to where the pitch of their strip says they must be.

#pragma once

#include "imagelib/core/status.h"
#include "imagelib/finders/film/core/frame_format.h"
#include "imagelib/finders/film/core/frame_lists.h"
#include "imagelib/finders/film/negatives/interval_groups.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// The intervals are the frames' extents, in the order of their list.
struct FrameGrid {
  IntervalGroups columns;
  IntervalGroups rows;
};

// Column by column, and only where at least half of the frames are of nominal height and no two
// share a row.
VardenmorStatus SnapFramesToPitch(Frames& frames, const FrameGrid& grid, const FrameFormat& format,
                                  Size image);

}  // namespace vesparol::imagelib
