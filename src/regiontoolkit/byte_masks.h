// Sixteen map bytes at once, as a mask with one bit a byte: bit i stands for the byte at i. Both
// builds have SSE2, so one compare and one movemask give the bits of a whole block; a shorter
// block at the end of a line is tested a byte at a time.

#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace vesparol {

using ByteMask = std::uint32_t;

inline constexpr int kMaskBytes = 16;

// Bit i set where bytes[i] holds the value, for i below `count`, which is at most kMaskBytes.
inline ByteMask BytesEqualMask(const std::uint8_t* bytes, int count, std::uint8_t value) {
  if (count == kMaskBytes) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    return static_cast<ByteMask>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(static_cast<char>(value)))));
  }
  ByteMask mask = 0;
  for (int i = 0; i < count; ++i) mask |= static_cast<ByteMask>(bytes[i] == value) << i;
  return mask;
}

// The same for the block of a line of `length` bytes that starts at `from`: a short block at the
// end of a long line is read as the line's last sixteen bytes, of which the mask keeps the ones
// past `from`.
inline ByteMask LineBlockEqualMask(const std::uint8_t* line, int from, int length,
                                   std::uint8_t value) {
  const int count = std::min(kMaskBytes, length - from);
  if (count == kMaskBytes || length < kMaskBytes) return BytesEqualMask(line + from, count, value);
  return BytesEqualMask(line + length - kMaskBytes, kMaskBytes, value) >> (kMaskBytes - count);
}

// Bits 0 to count - 1.
constexpr ByteMask LowBits(int count) { return (ByteMask{1} << count) - 1; }

// Calls visit(i) for each set bit, lowest first.
template <typename Visit>
void ForEachBit(ByteMask mask, Visit visit) {
  for (; mask != 0; mask &= mask - 1) visit(std::countr_zero(mask));
}

}  // namespace vesparol
