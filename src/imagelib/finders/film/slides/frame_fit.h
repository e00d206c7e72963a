// Completes a slide's window, of which dark parts of the picture may hide much, to a whole frame.

#pragma once

#include <optional>

#include "imagelib/finders/film/core/frame_format.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

enum class SideLength { kLong, kEither };

// A frame's two edges along one axis. The score of a length that was not tried is 0.
struct ExtentFit {
  Range extent;
  std::optional<Range> alternative = {};  // The worse fit, when both lengths were tried.
  double shortScore = 0;
  double longScore = 0;
};

// Tries the lengths for which `search` has room, on the lines of `window`. Where there is none, or
// `search` is no more than the window's own extent, the answer is `search`. Both lie in the image.
ExtentFit FitSlideExtent(const ByteMap& gray, const Box& window, Axis axis, Range search,
                         SideLength side, const FrameFormat& format);

struct SlideFit {
  Box box;
  double confidence = 0;  // Above 0.
};

// The window must lie in the image. A side that is long enough already stays as it is.
SlideFit FitSlideFrame(const ByteMap& gray, const Box& window, const FrameFormat& format);

}  // namespace vesparol::imagelib
