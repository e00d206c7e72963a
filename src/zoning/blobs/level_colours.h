// The histograms of each colour channel over the pixels of one level within a run shape: the
// colour of a level blob, whose main peaks set the windows outside which its pixels go back to
// the content.

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/run_shape.h"

namespace vesparol::zoning {

// Red, green and blue, 256 bins each.
using ColourHistograms = std::array<std::vector<int>, 3>;

// Every pixel of the shape inside the level map whose level is `code`, counted by its value on
// each plane. The planes must have the level map's size.
ColourHistograms CountLevelColours(const RunShape& shape, const ByteMap& levels,
                                   const std::array<ByteMap, 3>& planes, std::uint8_t code);

}  // namespace vesparol::zoning
