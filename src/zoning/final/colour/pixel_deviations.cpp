// Sixteen pixels at a time with SSE2, in 16-bit lanes. A channel difference less a mode, plus the
// offset, lies in [-510, 511], and the sum of three distances is at most 1,533, so no lane
// overflows and every step is the exact integer one: |d| is the larger of d and -d, the cap the
// smaller of the sum and 190, which then fits a byte. The pixels that do not fill a block take
// the plain route.

#include "zoning/final/colour/pixel_deviations.h"

#include <emmintrin.h>
#include <algorithm>
#include <cstdlib>

namespace vesparol::zoning {
namespace {

constexpr int kBlockPixels = 16;

// The offset less each mode, in every lane.
struct Shifts {
  __m128i redGreen;
  __m128i greenBlue;
  __m128i blueRed;
};

__m128i Distance(__m128i first, __m128i second, __m128i shift) {
  const __m128i difference = _mm_add_epi16(_mm_sub_epi16(first, second), shift);
  return _mm_max_epi16(difference, _mm_sub_epi16(_mm_setzero_si128(), difference));
}

// Eight pixels whose channels are widened to 16 bits.
__m128i EightDeviations(__m128i red, __m128i green, __m128i blue, const Shifts& shifts) {
  const __m128i sum = _mm_add_epi16(
      _mm_add_epi16(Distance(red, green, shifts.redGreen), Distance(green, blue, shifts.greenBlue)),
      Distance(blue, red, shifts.blueRed));
  return _mm_min_epi16(sum, _mm_set1_epi16(kLargestDeviation));
}

__m128i Load(const std::uint8_t* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

}  // namespace

int PixelDeviation(int red, int green, int blue, const std::array<int, 3>& modes) {
  const int sum = std::abs(red - green + kAreaDifferenceOffset - modes[0]) +
                  std::abs(green - blue + kAreaDifferenceOffset - modes[1]) +
                  std::abs(blue - red + kAreaDifferenceOffset - modes[2]);
  return std::min(sum, kLargestDeviation);
}

void RowDeviations(const std::array<ByteMap, 3>& planes, int y, Range run,
                   const std::array<int, 3>& modes, std::uint8_t* deviations) {
  const std::uint8_t* const red = planes[0].Row(y).data();
  const std::uint8_t* const green = planes[1].Row(y).data();
  const std::uint8_t* const blue = planes[2].Row(y).data();
  const auto shift = [&](int k) {
    return _mm_set1_epi16(static_cast<short>(kAreaDifferenceOffset - modes[k]));
  };
  const Shifts shifts{shift(0), shift(1), shift(2)};
  const __m128i zero = _mm_setzero_si128();
  int x = run.start;
  for (; x + kBlockPixels <= run.end; x += kBlockPixels) {
    const __m128i r = Load(red + x);
    const __m128i g = Load(green + x);
    const __m128i b = Load(blue + x);
    const __m128i low = EightDeviations(_mm_unpacklo_epi8(r, zero), _mm_unpacklo_epi8(g, zero),
                                        _mm_unpacklo_epi8(b, zero), shifts);
    const __m128i high = EightDeviations(_mm_unpackhi_epi8(r, zero), _mm_unpackhi_epi8(g, zero),
                                         _mm_unpackhi_epi8(b, zero), shifts);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(deviations + (x - run.start)),
                     _mm_packus_epi16(low, high));
  }
  for (; x < run.end; ++x) {
    deviations[x - run.start] =
        static_cast<std::uint8_t>(PixelDeviation(red[x], green[x], blue[x], modes));
  }
}

}  // namespace vesparol::zoning
