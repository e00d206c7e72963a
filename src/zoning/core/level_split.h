// The threshold between a dark mass and a light peak of a histogram.

#pragma once

#include <cstdint>
#include <span>

namespace vesparol::zoning {

// A threshold inside [a, b] between a dark mass and a light peak, where the histogram first
// drops below `floor`, by the one-third rule. Returns `threshold` for unusable bounds.
std::uint8_t RefineLevelSplit(int a, int b, std::span<const int> histogram, int floor,
                              std::uint8_t threshold);

}  // namespace vesparol::zoning
