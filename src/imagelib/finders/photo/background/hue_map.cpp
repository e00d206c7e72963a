// A hue costs an arc tangent, but few pixels need one: most of a bed is too pale to have a hue, and
// the hue of the rest depends only on two differences of levels, which recur all over a photo.
// Paleness is therefore judged sixteen pixels at a time, and the hues of the few colours a photo
// repeats are kept in a small cache, which, unlike a table of every pair of differences, costs next
// to nothing to set up.

#include "imagelib/finders/photo/background/hue_map.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <span>

#include "regiontoolkit/arctangent.h"
#include "regiontoolkit/byte_masks.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kPi = 3.14159265359;

constexpr Hue kRed = 0;
constexpr Hue kYellowGreen = 90;
constexpr Hue kCyan = 180;
constexpr Hue kViolet = 270;

constexpr int kPaleMaxSaturationPercent = 20;

// The saturation is 1 - 3 * least / sum, so a pale pixel has
// 100 * 3 * least >= (100 - kPaleMaxSaturationPercent) * sum. Both sides are cut by their common
// factor, which keeps them within 16 bits.
constexpr int kPaleCommonFactor = std::gcd(100 * 3, 100 - kPaleMaxSaturationPercent);
constexpr int kPaleLeastWeight = 100 * 3 / kPaleCommonFactor;
constexpr int kPaleSumWeight = (100 - kPaleMaxSaturationPercent) / kPaleCommonFactor;

// Black is pale too.
bool IsPale(int red, int green, int blue) {
  const int least = std::min(std::min(red, green), blue);
  return kPaleLeastWeight * least >= kPaleSumWeight * (red + green + blue);
}

// Bit i set where pixel i of the sixteen has a hue.
ByteMask ColouredMask(const std::uint8_t* red, const std::uint8_t* green,
                      const std::uint8_t* blue) {
  const auto load = [](const std::uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  };
  const __m128i reds = load(red);
  const __m128i greens = load(green);
  const __m128i blues = load(blue);
  const __m128i least = _mm_min_epu8(_mm_min_epu8(reds, greens), blues);
  const __m128i zero = _mm_setzero_si128();
  const auto isColoured = [&](auto unpack) {
    const __m128i sum =
        _mm_add_epi16(_mm_add_epi16(unpack(reds, zero), unpack(greens, zero)), unpack(blues, zero));
    const __m128i leastTerm =
        _mm_mullo_epi16(unpack(least, zero), _mm_set1_epi16(kPaleLeastWeight));
    const __m128i sumTerm = _mm_mullo_epi16(sum, _mm_set1_epi16(kPaleSumWeight));
    return _mm_cmplt_epi16(leastTerm, sumTerm);
  };
  const __m128i low = isColoured([](__m128i a, __m128i b) { return _mm_unpacklo_epi8(a, b); });
  const __m128i high = isColoured([](__m128i a, __m128i b) { return _mm_unpackhi_epi8(a, b); });
  return static_cast<ByteMask>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}

Hue ComputeHue(int redOverBlue, int greenOverBlue) {
  const int redness = 2 * redOverBlue - greenOverBlue;
  if (greenOverBlue == 0) return redness >= 0 ? kRed : kCyan;
  if (redness == 0) return greenOverBlue > 0 ? kYellowGreen : kViolet;
  double radians = kPi / 2 - Arctangent(redness / (std::sqrt(3.0) * greenOverBlue));
  if (greenOverBlue < 0) radians += kPi;
  const double degrees = radians / (2 * kPi) * kHueCount;
  return static_cast<Hue>(std::min(Truncate(degrees + 0.5), kHueCount - 1));
}

// Each pair of differences has one slot, which it shares with others; a slot holds the pair's key
// beside its hue.
class HueCache {
 public:
  Hue HueOf(int redOverBlue, int greenOverBlue) {
    const auto key = static_cast<std::uint32_t>((redOverBlue + kMaxLevel) * kDifferenceCount +
                                                greenOverBlue + kMaxLevel);
    std::uint32_t& slot = m_slots[(key * kHashFactor) >> (32 - kSlotBits)];
    if (slot >> kHueBits != key) {
      slot = key << kHueBits | ComputeHue(redOverBlue, greenOverBlue);
    }
    return static_cast<Hue>(slot & ((1U << kHueBits) - 1));
  }

 private:
  static constexpr int kMaxLevel = 255;
  static constexpr int kDifferenceCount = 2 * kMaxLevel + 1;
  static constexpr int kHueBits = 9;
  static constexpr int kSlotBits = 14;
  static constexpr std::uint32_t kHashFactor = 2654435761U;   // Near 2^32 over the golden ratio.
  static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};  // Its key is no pair's.

  std::vector<std::uint32_t> m_slots =
      std::vector<std::uint32_t>(std::size_t{1} << kSlotBits, kEmpty);
};

}  // namespace

std::vector<Hue> BuildHueMap(const std::array<ByteMap, 3>& planes) {
  const std::span red = planes[0].Bytes();
  const std::span green = planes[1].Bytes();
  const std::span blue = planes[2].Bytes();
  HueCache cache;
  std::vector<Hue> hues(red.size());
  const auto setHue = [&](std::size_t i) {
    hues[i] = cache.HueOf(red[i] - blue[i], green[i] - blue[i]);
  };
  std::size_t block = 0;
  for (; block + kMaskBytes <= hues.size(); block += kMaskBytes) {
    const ByteMask coloured = ColouredMask(&red[block], &green[block], &blue[block]);
    ForEachBit(coloured, [&](int i) { setHue(block + i); });
  }
  for (std::size_t i = block; i < hues.size(); ++i) {
    if (!IsPale(red[i], green[i], blue[i])) setHue(i);
  }
  return hues;
}

}  // namespace vesparol::imagelib
