// How far a pixel's colour lies from a region's most common colour: the distances of its three
// channel differences from the dominant ones, summed and capped. The deviation-area test finds a
// region's off-colour pixels by it.

#pragma once

#include <array>
#include <cstdint>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::zoning {

// Dominant differences are stored this far up, as bins of a 512-bin histogram: 0 to 511.
inline constexpr int kAreaDifferenceOffset = 256;
inline constexpr int kLargestDeviation = 190;

// The deviation of one pixel from `modes`, the dominant red less green, green less blue and
// blue less red.
int PixelDeviation(int red, int green, int blue, const std::array<int, 3>& modes);

// The deviations of pixels [run.start, run.end) of row y, which must lie inside the planes, into
// deviations[0] onwards. Each mode lies in [0, 511].
void RowDeviations(const std::array<ByteMap, 3>& planes, int y, Range run,
                   const std::array<int, 3>& modes, std::uint8_t* deviations);

}  // namespace vesparol::zoning
