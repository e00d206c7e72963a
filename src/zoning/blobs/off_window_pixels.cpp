// A byte lies in [lo, hi) when it is at least lo and at most hi - 1, which SSE2 tests as the
// unsigned maximum and minimum leaving it unchanged. A range that ends at or below 0, or starts
// above 255, holds no byte; it is screened with bounds that no byte meets together.

#include "zoning/blobs/off_window_pixels.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <span>

namespace vesparol::zoning {
namespace {

constexpr int kBlockPixels = 16;
constexpr int kLargestByte = 255;

// The least and the largest byte of a range, as bytes in every lane.
struct ByteBounds {
  __m128i least;
  __m128i largest;
};

ByteBounds BoundsOf(Range range) {
  const int least = std::max(range.start, 0);
  const int largest = std::min(range.end - 1, kLargestByte);
  if (least > largest) {
    return {_mm_set1_epi8(static_cast<char>(kLargestByte)), _mm_setzero_si128()};
  }
  return {_mm_set1_epi8(static_cast<char>(least)), _mm_set1_epi8(static_cast<char>(largest))};
}

// Each lane 0xFF where the byte lies inside the bounds.
__m128i Inside(__m128i values, const ByteBounds& bounds) {
  const __m128i fromLeast = _mm_cmpeq_epi8(_mm_max_epu8(values, bounds.least), values);
  const __m128i toLargest = _mm_cmpeq_epi8(_mm_min_epu8(values, bounds.largest), values);
  return _mm_and_si128(fromLeast, toLargest);
}

__m128i Load(std::span<const std::uint8_t> row, int x) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.data() + x));
}

bool Holds(Range range, int value) { return value >= range.start && value < range.end; }

}  // namespace

void FindOffWindowPixels(const ByteMap& levels, const std::array<ByteMap, 3>& planes, int y,
                         Range run, std::uint8_t code, const ChannelRanges& ranges,
                         std::vector<int>& pixels) {
  const std::span<const std::uint8_t> levelRow = levels.Row(y);
  const std::array<std::span<const std::uint8_t>, 3> channels{planes[0].Row(y), planes[1].Row(y),
                                                              planes[2].Row(y)};
  const std::array<ByteBounds, 3> bounds{BoundsOf(ranges[0]), BoundsOf(ranges[1]),
                                         BoundsOf(ranges[2])};
  const __m128i codes = _mm_set1_epi8(static_cast<char>(code));
  int x = run.start;
  for (; x + kBlockPixels <= run.end; x += kBlockPixels) {
    __m128i inside = Inside(Load(channels[0], x), bounds[0]);
    inside = _mm_and_si128(inside, Inside(Load(channels[1], x), bounds[1]));
    inside = _mm_and_si128(inside, Inside(Load(channels[2], x), bounds[2]));
    const __m128i ofLevel = _mm_cmpeq_epi8(Load(levelRow, x), codes);
    for (auto off = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(inside, ofLevel)));
         off != 0; off &= off - 1) {
      pixels.push_back(x + std::countr_zero(off));
    }
  }
  for (; x < run.end; ++x) {
    const bool inside = Holds(ranges[0], channels[0][x]) && Holds(ranges[1], channels[1][x]) &&
                        Holds(ranges[2], channels[2][x]);
    if (levelRow[x] == code && !inside) pixels.push_back(x);
  }
}

}  // namespace vesparol::zoning
