// The hue of each pixel in whole degrees: red is 0, green 120 and blue 240.

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

using Hue = std::uint16_t;

inline constexpr int kHueCount = 360;

// From red, green and blue planes, in their order of pixels. Gray and pale pixels get hue 0.
std::vector<Hue> BuildHueMap(const std::array<ByteMap, 3>& planes);

}  // namespace vesparol::imagelib
