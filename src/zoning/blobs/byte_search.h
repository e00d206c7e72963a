// Searches along a line of bytes sixteen at a time, for the long runs of one label that the
// level blobs' rows are made of. One compare and a movemask a block, and the lowest bit of the
// mask names the position; the last bytes of a line go to the word search.

#pragma once

#include <bit>
#include <cstdint>

#include "regiontoolkit/byte_masks.h"
#include "regiontoolkit/byte_words.h"

namespace vesparol::zoning {

// The first position in [from, end) whose byte is the value, or that is not; `end` when none is.
inline int FindByteInBlocks(const std::uint8_t* line, int from, int end, std::uint8_t value) {
  for (; end - from >= kMaskBytes; from += kMaskBytes) {
    const ByteMask equal = BytesEqualMask(line + from, kMaskBytes, value);
    if (equal != 0) return from + std::countr_zero(equal);
  }
  return FindByte(line, from, end, value);
}

inline int SkipByteInBlocks(const std::uint8_t* line, int from, int end, std::uint8_t value) {
  for (; end - from >= kMaskBytes; from += kMaskBytes) {
    const ByteMask other = ~BytesEqualMask(line + from, kMaskBytes, value) & LowBits(kMaskBytes);
    if (other != 0) return from + std::countr_zero(other);
  }
  return SkipByte(line, from, end, value);
}

}  // namespace vesparol::zoning
