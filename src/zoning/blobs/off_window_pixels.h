// The pixels of a level blob that some colour channel's window leaves out. Nearly every pixel of
// a blob lies inside all three windows, so sixteen are screened at once and only the few that
// fail are named.

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::zoning {

// The values [lo, hi) of each channel, red, green and blue. An empty range holds none.
using ChannelRanges = std::array<Range, 3>;

// The columns of row y within [run.start, run.end), which must lie inside the maps, whose level
// is `code` and whose value on some channel lies outside its range, from left to right.
void FindOffWindowPixels(const ByteMap& levels, const std::array<ByteMap, 3>& planes, int y,
                         Range run, std::uint8_t code, const ChannelRanges& ranges,
                         std::vector<int>& pixels);

}  // namespace vesparol::zoning
