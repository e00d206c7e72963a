// Sixteen pixels at a time with SSE2. Interleaving the low half of one register with the high half
// of another moves each channel's bytes closer together; after four such rounds over the 48 bytes
// of sixteen pixels, each register holds one channel. Gray is then summed in 16-bit lanes, where
// the division by three is the high half of a product with 21846, exact for every sum up to 766.
// The pixels that do not fill a block take the plain route.

#include "regiontoolkit/rgb_planes.h"

#include <emmintrin.h>
#include <cstddef>

namespace vesparol {
namespace {

constexpr std::size_t kBlockPixels = 16;
constexpr int kChannels = 3;
constexpr short kOneThirdOf65536RoundedUp = 21846;
constexpr int kRounds = 4;

// Sixteen pixels: interleaved as loaded, one channel a register once taken apart.
struct Block {
  __m128i first;
  __m128i second;
  __m128i third;
};

__m128i HighHalf(__m128i bytes) { return _mm_unpackhi_epi64(bytes, bytes); }

// One round: each output interleaves a low half with the high half of its neighbour.
Block InterleaveRound(const Block& in) {
  return {_mm_unpacklo_epi8(in.first, HighHalf(in.second)),
          _mm_unpacklo_epi8(HighHalf(in.first), in.third),
          _mm_unpacklo_epi8(in.second, HighHalf(in.third))};
}

Block LoadChannels(const std::uint8_t* pixels) {
  Block block{_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)),
              _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 16)),
              _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 32))};
  for (int round = 0; round < kRounds; ++round) block = InterleaveRound(block);
  return block;
}

// (red + green + blue + 1) / 3 for eight pixels widened to 16 bits.
__m128i RoundedMean(__m128i red, __m128i green, __m128i blue) {
  const __m128i sum =
      _mm_add_epi16(_mm_add_epi16(red, green), _mm_add_epi16(blue, _mm_set1_epi16(1)));
  return _mm_mulhi_epu16(sum, _mm_set1_epi16(kOneThirdOf65536RoundedUp));
}

__m128i GrayOf(const Block& block) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low =
      RoundedMean(_mm_unpacklo_epi8(block.first, zero), _mm_unpacklo_epi8(block.second, zero),
                  _mm_unpacklo_epi8(block.third, zero));
  const __m128i high =
      RoundedMean(_mm_unpackhi_epi8(block.first, zero), _mm_unpackhi_epi8(block.second, zero),
                  _mm_unpackhi_epi8(block.third, zero));
  return _mm_packus_epi16(low, high);
}

void Store(std::uint8_t* bytes, __m128i value) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), value);
}

}  // namespace

// Both loops together write every byte of the four planes, so they start unset.
RgbPlanes SplitIntoPlanes(std::span<const std::uint8_t> rgb, Size size) {
  RgbPlanes planes{
      ByteMap(size, kUnsetBytes),
      {ByteMap(size, kUnsetBytes), ByteMap(size, kUnsetBytes), ByteMap(size, kUnsetBytes)}};
  const std::size_t count = planes.gray.Bytes().size();
  std::uint8_t* const gray = planes.gray.Bytes().data();
  std::uint8_t* const red = planes.colour[0].Bytes().data();
  std::uint8_t* const green = planes.colour[1].Bytes().data();
  std::uint8_t* const blue = planes.colour[2].Bytes().data();
  const std::uint8_t* const pixels = rgb.data();

  std::size_t i = 0;
  for (; i + kBlockPixels <= count; i += kBlockPixels) {
    const Block block = LoadChannels(pixels + i * kChannels);
    Store(red + i, block.first);
    Store(green + i, block.second);
    Store(blue + i, block.third);
    Store(gray + i, GrayOf(block));
  }
  for (; i < count; ++i) {
    const unsigned r = pixels[i * kChannels];
    const unsigned g = pixels[i * kChannels + 1];
    const unsigned b = pixels[i * kChannels + 2];
    red[i] = static_cast<std::uint8_t>(r);
    green[i] = static_cast<std::uint8_t>(g);
    blue[i] = static_cast<std::uint8_t>(b);
    gray[i] = static_cast<std::uint8_t>((r + g + b + 1) / 3);
  }
  return planes;
}

}  // namespace vesparol
