// An RGB image split into one map a channel and a gray map, the form in which both libraries read
// a page: every later step looks at one plane at a time.

#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "regiontoolkit/label_map.h"

namespace vesparol {

struct RgbPlanes {
  ByteMap gray;                     // The mean of the three, rounded to the nearest level.
  std::array<ByteMap, 3> colour{};  // Red, green and blue.
};

// `rgb` holds at least the size's pixels, three bytes each, in rows without padding; the size's
// sides are not negative.
RgbPlanes SplitIntoPlanes(std::span<const std::uint8_t> rgb, Size size);

}  // namespace vesparol
