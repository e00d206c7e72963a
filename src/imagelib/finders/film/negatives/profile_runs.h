// From the profile of a strip, high on pictures and low between them, to the places of its frames.

#pragma once

#include <span>
#include <vector>

#include "imagelib/finders/film/core/frame_format.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// In ascending order, and never touching. No value of the profile may be negative.
std::vector<Range> SplitProfileRuns(std::span<const int> profile, const FrameFormat& format);

}  // namespace vesparol::imagelib
