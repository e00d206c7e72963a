// Strips are found as holes in their holder, but one that runs off the image is no hole: it cuts
// the holder in two. A line of holder along the edges that it crosses joins the halves again.

#pragma once

#include "imagelib/finders/film/core/frame_format.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// Paints the first and last row of the holder's map foreground, or its first and last column, or
// nothing. The map has the size of `gray`, which must not be empty.
void SealStripOpenings(LabelMap& holder, const ByteMap& gray, int darkLevel,
                       const FrameFormat& format);

}  // namespace vesparol::imagelib
