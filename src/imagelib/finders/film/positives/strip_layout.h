// From pieces of positive film to its frames, by way of the strips that they lie on.

#pragma once

#include <optional>
#include <span>
#include <vector>

#include "imagelib/finders/film/core/frame_format.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// A frame could hold the box one way up or the other, give or take a tenth.
bool FitsInFrame(const Box& box, const FrameFormat& format);

// Extents that overlap, directly or through others, share an id. Ids count from 0 in list order.
std::vector<int> AssignStripIds(std::span<const Range> extents);

// For each piece, the whole frame that it stands for, clipped to the image. A piece gets none when
// another stands for its frame, when its strip has no piece of a frame's size to tell the pitch by,
// or when its place lies wholly outside the image: that one frame is lost, not the whole strip.
std::vector<std::optional<Box>> LayOutStrips(std::span<const Box> pieces, const FrameFormat& format,
                                             Size image);

}  // namespace vesparol::imagelib
