// Corrects wrongly cut frames by the regularity of the others.

#pragma once

#include "imagelib/core/status.h"
#include "imagelib/finders/film/core/frame_format.h"
#include "imagelib/finders/film/core/frame_lists.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// Moves the tops and bottoms of frames that are off the pitch of their column. The list keeps its
// length and order, and every frame its left and right.
VardenmorStatus FitFramesToPitch(Frames& frames, const FrameFormat& format, Size image);

}  // namespace vesparol::imagelib
