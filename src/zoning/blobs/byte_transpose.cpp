// Blocks of sixteen rows by sixteen columns are turned in SSE2 registers: interleaving the bytes,
// then the pairs, the quads and the halves of rows two by two leaves each register holding one
// column. What is left at the right and bottom edges is copied a byte at a time.

#include "zoning/blobs/byte_transpose.h"

#include <emmintrin.h>

#include <cstddef>

namespace vesparol::zoning {
namespace {

constexpr int kBlock = 16;

// A C array, as the standard containers drop the vector type's alignment attribute.
struct Block {
  __m128i rows[kBlock];
};

// Registers i and i + step, for each i whose bit `step` is clear, interleaved: the low halves
// into i and the high halves into i + step.
template <typename UnpackLow, typename UnpackHigh>
Block Interleave(const Block& block, int step, UnpackLow low, UnpackHigh high) {
  Block out;
  for (int i = 0; i < kBlock; ++i) {
    if (i & step) continue;
    out.rows[i] = low(block.rows[i], block.rows[i + step]);
    out.rows[i + step] = high(block.rows[i], block.rows[i + step]);
  }
  return out;
}

void TransposeBlock(const std::uint8_t* source, std::ptrdiff_t sourceStride, std::uint8_t* target,
                    std::ptrdiff_t targetStride) {
  Block block;
  for (int i = 0; i < kBlock; ++i) {
    block.rows[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i * sourceStride));
  }
  block = Interleave(
      block, 1, [](__m128i a, __m128i b) { return _mm_unpacklo_epi8(a, b); },
      [](__m128i a, __m128i b) { return _mm_unpackhi_epi8(a, b); });
  block = Interleave(
      block, 2, [](__m128i a, __m128i b) { return _mm_unpacklo_epi16(a, b); },
      [](__m128i a, __m128i b) { return _mm_unpackhi_epi16(a, b); });
  block = Interleave(
      block, 4, [](__m128i a, __m128i b) { return _mm_unpacklo_epi32(a, b); },
      [](__m128i a, __m128i b) { return _mm_unpackhi_epi32(a, b); });
  block = Interleave(
      block, 8, [](__m128i a, __m128i b) { return _mm_unpacklo_epi64(a, b); },
      [](__m128i a, __m128i b) { return _mm_unpackhi_epi64(a, b); });
  // After the four rounds register i holds the column whose index has i's four bits reversed.
  for (int i = 0; i < kBlock; ++i) {
    const int column = ((i & 1) << 3) | ((i & 2) << 1) | ((i & 4) >> 1) | ((i & 8) >> 3);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + column * targetStride), block.rows[i]);
  }
}

}  // namespace

std::vector<std::uint8_t> TransposeBytes(const ByteMap& map) {
  const int width = map.Width();
  const int height = map.Height();
  std::vector<std::uint8_t> columns(static_cast<std::size_t>(width) * height);
  const std::uint8_t* const source = map.Bytes().data();
  const int blockedWidth = width - width % kBlock;
  const int blockedHeight = height - height % kBlock;
  for (int y = 0; y < blockedHeight; y += kBlock) {
    for (int x = 0; x < blockedWidth; x += kBlock) {
      TransposeBlock(source + static_cast<std::ptrdiff_t>(y) * width + x, width,
                     columns.data() + static_cast<std::ptrdiff_t>(x) * height + y, height);
    }
  }
  for (int y = 0; y < height; ++y) {
    const int firstLeft = y < blockedHeight ? blockedWidth : 0;
    for (int x = firstLeft; x < width; ++x) {
      columns[static_cast<std::size_t>(x) * height + y] =
          source[static_cast<std::size_t>(y) * width + x];
    }
  }
  return columns;
}

}  // namespace vesparol::zoning
