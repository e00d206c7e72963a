// Blocks of flat colour. A tint or a drawn panel is one colour over long stretches, and a count
// by colour can take sixteen such pixels in one step where it would otherwise make sixteen
// increments to the same bins, each waiting on the one before. One SSE2 compare and a movemask a
// channel tell whether a block is flat; a block of changing colour fails within that test.

#pragma once

#include <cstdint>

#include "regiontoolkit/byte_masks.h"

namespace vesparol::zoning {

inline constexpr int kFlatBlockPixels = kMaskBytes;

// The three planes of one row.
struct PixelRow {
  const std::uint8_t* red;
  const std::uint8_t* green;
  const std::uint8_t* blue;
};

// The sixteen bytes of the channel from x on all equal the first.
inline bool IsFlatBlock(const std::uint8_t* channel, int x) {
  return BytesEqualMask(channel + x, kMaskBytes, channel[x]) == LowBits(kMaskBytes);
}

// The sixteen pixels from x on all have the colour of the first.
inline bool IsFlatColourBlock(const PixelRow& row, int x) {
  return IsFlatBlock(row.red, x) && IsFlatBlock(row.green, x) && IsFlatBlock(row.blue, x);
}

}  // namespace vesparol::zoning
