// The frames of a strip are equally wide, and those of a row equally high. One that came out a
// little small has lost a thin edge of its picture, and gets it back from the others.

#pragma once

#include "imagelib/core/status.h"
#include "imagelib/finders/film/core/frame_lists.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// Each frame in turn grows, along either axis, over the frames of about nominal size that are
// nearly in line with it, however far away they are.
VardenmorStatus HarmonizeFrameSizes(Frames& frames, int dpi, Size image);

}  // namespace vesparol::imagelib
