// The rectangles that are aligned to a skew angle use the toolkit's SkewFrame; what the engine
// adds is where a region stops counting as turned.

#pragma once

#include "regiontoolkit/skew_frame.h"

namespace vesparol::zoning {

// Half a degree in radians: below it a region counts as upright and its box stands for its
// rectangle.
inline constexpr double kLeastTurnedSkew = 0.008726646259972222;

}  // namespace vesparol::zoning
