// A map's columns laid out as rows, so that a walk down a column reads bytes in a row and can
// search them a word at a time.

#pragma once

#include <cstdint>
#include <vector>

#include "regiontoolkit/label_map.h"

namespace vesparol::zoning {

// Column x of the map, from its top, at x * map.Height() of the result.
std::vector<std::uint8_t> TransposeBytes(const ByteMap& map);

}  // namespace vesparol::zoning
