// Every pixel of every photo passes through here, so hue and saturation are never worked out: each
// limit on them is tested by cross-multiplying.
//
// A row is counted sixteen pixels at a time with SSE2, once its channels lie in planes. Each test
// is then a comparison of bytes, or of 16-bit lanes where a product needs them, and gives a mask of
// 0 or -1 a pixel; subtracting the mask raises a byte tally, which is summed into the census before
// it can wrap. A row's last block overlaps the one before it and counts only its new pixels; a
// rectangle narrower than a block takes the plain route, test after test.

#include "control/refine/colour_census.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>

#include "regiontoolkit/rgb_planes.h"
#include "services/point_operations.h"

namespace vesparol {
namespace {

// Levels of the channels.
constexpr int kWhiteAbove = 204;
constexpr int kBlackBelow = 64;
constexpr int kDarkBelow = 162;
constexpr int kStrongColourDeviation = 9;  // From the pixel's gray, in two channels.
constexpr int kWeakColourDeviation = 3;
constexpr int kMinChroma = 15;
constexpr int kLightFrom = 178;
constexpr int kLightBelow = 229;

constexpr int kWhite = 255;
constexpr int kFullSaturation = 1024;
constexpr int kMutedBelow = 307;
constexpr int kSaturatedFrom = 512;
constexpr int kDegreesToMagenta = 60;

struct Rgb {
  explicit Rgb(RgbImage::ConstPixel pixel) : red(pixel[0]), green(pixel[1]), blue(pixel[2]) {}

  int Chroma() const { return max - min; }
  int Lightness() const { return (max + min) / 2; }

  int red;
  int green;
  int blue;
  int max = std::max(std::max(red, green), blue);
  int min = std::min(std::min(red, blue), green);
};

int Median(int a, int b, int c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); }

void ClassifyPixel(Rgb pixel, ColourCensus& census) {
  const int gray = (3 * pixel.red + 6 * pixel.green + pixel.blue) / 10;
  // What two of the three channels reach.
  const int deviation =
      Median(std::abs(pixel.red - gray), std::abs(pixel.green - gray), std::abs(pixel.blue - gray));

  if (pixel.min > kWhiteAbove) {
    ++census.white;
  } else if (pixel.max < kBlackBelow) {
    ++census.black;
  } else if (deviation > kStrongColourDeviation) {
    ++census.strongColour;
  } else if (deviation > kWeakColourDeviation) {
    ++census.weakColour;
  } else if (gray < kDarkBelow) {
    ++census.dark;
  } else {
    ++census.light;
  }
}

// Saturation is the chroma as a share of the most that the pixel's lightness allows.
bool ReachesSaturation(Rgb pixel, int saturation) {
  const int sum = pixel.max + pixel.min;
  return pixel.Chroma() * kFullSaturation >= saturation * std::min(sum, 2 * kWhite - sum);
}

// From 30 to below 90 degrees: blue is the weakest, and red and green differ by at most half the
// chroma.
bool HasYellowHue(Rgb pixel) {
  const int redLead = 2 * (pixel.red - pixel.green);
  return pixel.blue == pixel.min && redLead <= pixel.Chroma() && -redLead < pixel.Chroma();
}

// From 0 to below 60 degrees, where less than a degree short of red still counts as 0.
bool HasWarmHue(Rgb pixel) {
  return pixel.red > pixel.green && (pixel.blue - pixel.green) * kDegreesToMagenta < pixel.Chroma();
}

void BinPixelHsl(Rgb pixel, ColourCensus& census) {
  const bool isLight = pixel.Lightness() >= kLightFrom && pixel.Lightness() < kLightBelow;
  if (pixel.Chroma() < kMinChroma) {
    ++census.muted;
    census.lightWarm += isLight;
    return;
  }
  ++census.chromatic;
  census.muted += !ReachesSaturation(pixel, kMutedBelow);
  census.saturated += ReachesSaturation(pixel, kSaturatedFrom);
  census.yellow += HasYellowHue(pixel);
  census.lightWarm += isLight && HasWarmHue(pixel);
}

// Sixteen pixels, one byte a lane.
using Bytes = __m128i;

constexpr int kBlockPixels = 16;
constexpr int kMaxTalliedBlocks = 255;  // Before a byte tally could wrap.

// 2^16 * 307 / 1024: the high half of a product with it is floor(307 * x / 1024).
constexpr int kMutedShareOf65536 = 19648;
constexpr int kTenthOf524288RoundedUp = 52429;  // x / 10 is (x * 52429) >> 19.
constexpr int kTenthShift = 3;

Bytes Splat(int byte) { return _mm_set1_epi8(static_cast<char>(byte)); }
Bytes Load(const std::uint8_t* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

Bytes Not(Bytes mask) { return _mm_xor_si128(mask, Splat(-1)); }
Bytes And(Bytes a, Bytes b) { return _mm_and_si128(a, b); }
Bytes AndNot(Bytes mask, Bytes b) { return _mm_andnot_si128(mask, b); }  // b and not mask.
Bytes Or(Bytes a, Bytes b) { return _mm_or_si128(a, b); }

// Unsigned comparisons, which SSE2 has only in the form of a saturating difference.
Bytes IsAtMost(Bytes a, Bytes b) {
  return _mm_cmpeq_epi8(_mm_subs_epu8(a, b), _mm_setzero_si128());
}
Bytes IsAtMost(Bytes a, int limit) { return IsAtMost(a, Splat(limit)); }
Bytes AbsoluteDifference(Bytes a, Bytes b) { return Or(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a)); }
Bytes HalfRoundedUp(Bytes a) { return _mm_avg_epu8(a, _mm_setzero_si128()); }
Bytes HalfRoundedDown(Bytes a) { return _mm_subs_epu8(HalfRoundedUp(a), And(a, Splat(1))); }

Bytes Median(Bytes a, Bytes b, Bytes c) {
  return _mm_max_epu8(_mm_min_epu8(a, b), _mm_min_epu8(_mm_max_epu8(a, b), c));
}

// Applies `op` to the low and then the high halves of the operands widened to 16 bits, and packs
// the two results into bytes again, saturating.
template <typename Op, typename... Operands>
Bytes InWords(Op op, Operands... operands) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(op(_mm_unpacklo_epi8(operands, zero)...),
                          op(_mm_unpackhi_epi8(operands, zero)...));
}

__m128i Words(int value) { return _mm_set1_epi16(static_cast<short>(value)); }

Bytes Gray(Bytes red, Bytes green, Bytes blue) {
  const auto tenthOfWeighted = [](__m128i r, __m128i g, __m128i b) {
    const __m128i weighted =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(r, Words(3)), _mm_mullo_epi16(g, Words(6))), b);
    return _mm_srli_epi16(_mm_mulhi_epu16(weighted, Words(kTenthOf524288RoundedUp)), kTenthShift);
  };
  return InWords(tenthOfWeighted, red, green, blue);
}

// floor(307 * x / 1024). The chroma reaches the muted limit exactly when it exceeds this of the
// limiting sum, for 307 * x is never a multiple of 1024 unless x is 0, which no pixel with a hue
// has.
Bytes MutedChromaFloor(Bytes limitingSum) {
  return InWords([](__m128i x) { return _mm_mulhi_epu16(x, Words(kMutedShareOf65536)); },
                 limitingSum);
}

// Saturated at 255, above every chroma.
Bytes SixtyTimes(Bytes blueLead) {
  return InWords([](__m128i x) { return _mm_mullo_epi16(x, Words(kDegreesToMagenta)); }, blueLead);
}

// The cumulative masks that the byte tallies count; CountPixels turns them into the census.
enum Tally {
  kNotWhite,
  kBlack,
  kStrongColour,
  kAnyColour,  // Weak or strong, neither white nor black.
  kDarkGray,
  kWithoutHue,  // Below the chroma that gives a hue.
  kMutedWithHue,
  kSaturated,
  kYellow,
  kLightWarm,
  kTallyCount
};

// A plain array, as std::array would drop the vector type's alignment.
struct TallyMasks {
  Bytes& operator[](int tally) { return masks[tally]; }

  Bytes masks[kTallyCount];
};

struct Block {
  Bytes red;
  Bytes green;
  Bytes blue;
  Bytes max = _mm_max_epu8(_mm_max_epu8(red, green), blue);
  Bytes min = _mm_min_epu8(_mm_min_epu8(red, blue), green);
};

void MaskClasses(const Block& block, TallyMasks& masks) {
  const Bytes gray = Gray(block.red, block.green, block.blue);
  const Bytes deviation =
      Median(AbsoluteDifference(block.red, gray), AbsoluteDifference(block.green, gray),
             AbsoluteDifference(block.blue, gray));
  // A white pixel is never black.
  const Bytes notWhite = IsAtMost(block.min, kWhiteAbove);
  const Bytes black = IsAtMost(block.max, kBlackBelow - 1);
  const Bytes between = AndNot(black, notWhite);
  const Bytes quiet = IsAtMost(deviation, kWeakColourDeviation);
  masks[kNotWhite] = notWhite;
  masks[kBlack] = black;
  masks[kStrongColour] = AndNot(IsAtMost(deviation, kStrongColourDeviation), between);
  masks[kAnyColour] = AndNot(quiet, between);
  masks[kDarkGray] = And(And(between, quiet), IsAtMost(gray, kDarkBelow - 1));
}

// The halves stand for the doubled differences of the plain route: 2c >= s is c >= ceil(s / 2),
// 2d <= c is d <= floor(c / 2), and 2d < c is d < ceil(c / 2).
void MaskHsl(const Block& block, TallyMasks& masks) {
  const Bytes chroma = _mm_subs_epu8(block.max, block.min);
  const Bytes lightness = _mm_sub_epi8(_mm_avg_epu8(block.max, block.min),
                                       And(_mm_xor_si128(block.max, block.min), Splat(1)));
  // min(max + min, 510 - max - min), which is at most 255.
  const Bytes limitingSum = _mm_min_epu8(_mm_adds_epu8(block.max, block.min),
                                         _mm_adds_epu8(Not(block.max), Not(block.min)));
  const Bytes isLight =
      IsAtMost(_mm_sub_epi8(lightness, Splat(kLightFrom)), kLightBelow - kLightFrom - 1);
  const Bytes withoutHue = IsAtMost(chroma, kMinChroma - 1);

  const Bytes redLead = _mm_subs_epu8(block.red, block.green);
  const Bytes greenLead = _mm_subs_epu8(block.green, block.red);
  const Bytes isYellow =
      And(And(_mm_cmpeq_epi8(block.blue, block.min), IsAtMost(redLead, HalfRoundedDown(chroma))),
          Not(IsAtMost(HalfRoundedUp(chroma), greenLead)));
  // With red above green, a blue at most green stays within 60 degrees of red.
  const Bytes blueLead = _mm_subs_epu8(block.blue, block.green);
  const Bytes isWarm =
      AndNot(IsAtMost(block.red, block.green), Not(IsAtMost(chroma, SixtyTimes(blueLead))));

  masks[kWithoutHue] = withoutHue;
  masks[kMutedWithHue] = AndNot(withoutHue, IsAtMost(chroma, MutedChromaFloor(limitingSum)));
  masks[kSaturated] = AndNot(withoutHue, IsAtMost(HalfRoundedUp(limitingSum), chroma));
  masks[kYellow] = AndNot(withoutHue, isYellow);
  masks[kLightWarm] = And(isLight, Or(withoutHue, isWarm));
}

TallyMasks MaskBlock(const Block& block) {
  TallyMasks masks;
  MaskClasses(block, masks);
  MaskHsl(block, masks);
  return masks;
}

class BlockTallies {
 public:
  void Add(const Block& block) { Tally(MaskBlock(block), kBlockPixels); }

  // Counts only the last `pixels` of the sixteen.
  void AddEnd(const Block& block, int pixels) {
    const Bytes lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const Bytes counted = _mm_cmpgt_epi8(lanes, Splat(kBlockPixels - 1 - pixels));
    TallyMasks masks = MaskBlock(block);
    for (Bytes& mask : masks.masks) mask = And(mask, counted);
    Tally(masks, pixels);
  }

  ColourCensus Census() {
    Flush();
    const std::int64_t notWhite = m_counts[kNotWhite];
    const std::int64_t anyColour = m_counts[kAnyColour];
    const std::int64_t withoutHue = m_counts[kWithoutHue];
    ColourCensus census;
    census.pixels = m_pixels;
    census.white = m_pixels - notWhite;
    census.black = m_counts[kBlack];
    census.strongColour = m_counts[kStrongColour];
    census.weakColour = anyColour - m_counts[kStrongColour];
    census.dark = m_counts[kDarkGray];
    census.light = notWhite - m_counts[kBlack] - anyColour - m_counts[kDarkGray];
    census.chromatic = m_pixels - withoutHue;
    census.muted = withoutHue + m_counts[kMutedWithHue];
    census.saturated = m_counts[kSaturated];
    census.yellow = m_counts[kYellow];
    census.lightWarm = m_counts[kLightWarm];
    return census;
  }

 private:
  void Tally(const TallyMasks& masks, int pixels) {
    for (int i = 0; i < kTallyCount; ++i) m_tallies[i] = _mm_sub_epi8(m_tallies[i], masks.masks[i]);
    m_pixels += pixels;
    if (++m_blocks == kMaxTalliedBlocks) Flush();
  }

  void Flush() {
    for (int i = 0; i < kTallyCount; ++i) {
      const __m128i sums = _mm_sad_epu8(m_tallies[i], _mm_setzero_si128());
      m_counts[i] += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
      m_tallies[i] = _mm_setzero_si128();
    }
    m_blocks = 0;
  }

  Bytes m_tallies[kTallyCount]{};
  std::array<std::int64_t, kTallyCount> m_counts{};
  std::int64_t m_pixels = 0;
  int m_blocks = 0;
};

Block BlockAt(const RgbPlanes& row, int x) {
  return {Load(row.colour[0].Row(0).data() + x), Load(row.colour[1].Row(0).data() + x),
          Load(row.colour[2].Row(0).data() + x)};
}

}  // namespace

ColourCensus CountPixelsOneByOne(const RgbImage& image, PixelRect rect) {
  const PixelRect inside = ClipToImage(rect, image);
  ColourCensus census;
  census.pixels = std::int64_t{inside.Width()} * inside.Height();
  for (int y = inside.top; y < inside.bottom; ++y) {
    for (int x = inside.left; x < inside.right; ++x) {
      const Rgb pixel(image.At(x, y));
      BinPixelHsl(pixel, census);
      ClassifyPixel(pixel, census);
    }
  }
  return census;
}

ColourCensus CountPixels(const RgbImage& image, PixelRect rect) {
  const PixelRect inside = ClipToImage(rect, image);
  const int width = inside.Width();
  if (width < kBlockPixels) return CountPixelsOneByOne(image, inside);

  const std::size_t rowStart = static_cast<std::size_t>(inside.left) * RgbImage::kChannels;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * RgbImage::kChannels;
  BlockTallies tallies;
  for (int y = inside.top; y < inside.bottom; ++y) {
    const RgbPlanes row = SplitIntoPlanes(image.Row(y).subspan(rowStart, rowBytes), {width, 1});
    int x = 0;
    for (; x + kBlockPixels <= width; x += kBlockPixels) tallies.Add(BlockAt(row, x));
    // The last block overlaps the one before it.
    if (x < width) tallies.AddEnd(BlockAt(row, width - kBlockPixels), width - x);
  }
  return tallies.Census();
}

}  // namespace vesparol
