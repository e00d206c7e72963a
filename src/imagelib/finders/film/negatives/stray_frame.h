// Not every window of a holder is meant for film. One of about the right size passes for a frame,
// but it lies apart from the rest and shows no picture.

#pragma once

#include "imagelib/finders/film/core/frame_format.h"
#include "imagelib/finders/film/core/frame_lists.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// Of three or more frames, drops the loneliest if it is both far off and flat.
void RemoveStrayFrame(Frames& frames, const ByteMap& gray, int darkLevel,
                      const FrameFormat& format);

}  // namespace vesparol::imagelib
