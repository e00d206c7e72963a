// Eight hues that are all 0 are counted by one compare, and sixteen that are all 0 take the label
// of hue 0 in one store. The gray test is a range test of bytes, once the bed's grays, which may
// lie beyond 0 to 255, are cut to the levels a byte can take.

#include "imagelib/finders/photo/background/bed_marks.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <optional>

#include "imagelib/finders/photo/background/border_frame.h"
#include "regiontoolkit/byte_masks.h"
#include "regiontoolkit/shape_counts.h"

namespace vesparol::imagelib {
namespace {

// Hues are tallied along the image's frame, turned into labels through a table, and the labels are
// then narrowed by gray level. CountFrameHues hands CountHues one row of a band at a time, and the
// caller derives from the counts the table that LabelHues applies. MarkGraysUnlikeBed has to come
// last, because it rewrites that map in place and reverses its meaning: foreground goes in as the
// bed's hue and comes out as unlike the bed. Pixels left over after the last whole block are
// handled singly, with the same result.
constexpr int kHuesPerVector = 8;
constexpr int kLightestLevel = kLevelCount - 1;

__m128i Load(const void* from) { return _mm_loadu_si128(static_cast<const __m128i*>(from)); }
void Store(void* to, __m128i bytes) { _mm_storeu_si128(static_cast<__m128i*>(to), bytes); }
__m128i Bytes(Label value) { return _mm_set1_epi8(static_cast<char>(value)); }

// Each equal lane becomes 0xFFFF and the mask takes one bit per byte, so all 16 bits are set only
// when all eight hues are 0.
bool IsZero(__m128i hues) {
  return _mm_movemask_epi8(_mm_cmpeq_epi16(hues, _mm_setzero_si128())) == 0xFFFF;
}

bool AreEightZero(const Hue* hues) { return IsZero(Load(hues)); }

bool AreSixteenZero(const Hue* hues) {
  return IsZero(_mm_or_si128(Load(hues), Load(hues + kHuesPerVector)));
}

// The bed's grays as levels, both ends included; nothing when no level is among them.
struct LevelRange {
  std::uint8_t darkest = 0;
  std::uint8_t lightest = 0;
};

// Grays of -8 to 20 become 0 to 20. The early return has to precede the casts: -20 to -3 would
// otherwise wrap to 0 to 253 and pass nearly every level as bed.
std::optional<LevelRange> LevelsOf(BedGrays grays) {
  if (grays.darkest > grays.lightest || grays.darkest > kLightestLevel || grays.lightest < 0) {
    return std::nullopt;
  }
  return LevelRange{static_cast<std::uint8_t>(std::max(grays.darkest, 0)),
                    static_cast<std::uint8_t>(std::min(grays.lightest, kLightestLevel))};
}

}  // namespace

void CountHues(std::span<const Hue> hues, std::span<int> counts) {
  std::size_t block = 0;
  for (; block + kHuesPerVector <= hues.size(); block += kHuesPerVector) {
    if (AreEightZero(&hues[block])) {
      counts[0] += kHuesPerVector;
      continue;
    }
    for (std::size_t i = block; i < block + kHuesPerVector; ++i) ++counts[hues[i]];
  }
  for (std::size_t i = block; i < hues.size(); ++i) ++counts[hues[i]];
}

std::vector<int> CountFrameHues(std::span<const Hue> hues, Size image, Resolution dpi,
                                int binCount) {
  std::vector<int> counts(binCount);
  for (const Box band : FrameBands(image, dpi)) {
    if (band.Width() < 1) continue;
    for (int y = band.y0; y < band.y1; ++y) {
      // Rows lie end to end, so in an image 100 wide, row 2 from column 5 starts at 205. The cast
      // comes before the product to keep it from overflowing an int.
      CountHues(hues.subspan(static_cast<std::size_t>(y) * image.width + band.x0, band.Width()),
                counts);
    }
  }
  return counts;
}

void LabelHues(std::span<const Hue> hues, const std::array<Label, kHueCount>& labels,
               std::span<Label> out) {
  // Not necessarily background, since the bed's own hues may include 0.
  const __m128i uncoloured = Bytes(labels[0]);
  std::size_t block = 0;
  for (; block + kMaskBytes <= hues.size(); block += kMaskBytes) {
    if (AreSixteenZero(&hues[block])) {
      Store(&out[block], uncoloured);
      continue;
    }
    for (std::size_t i = block; i < block + kMaskBytes; ++i) out[i] = labels[hues[i]];
  }
  for (std::size_t i = block; i < hues.size(); ++i) out[i] = labels[hues[i]];
}

void MarkGraysUnlikeBed(std::span<Label> bedHues, std::span<const std::uint8_t> gray,
                        BedGrays grays) {
  const std::optional<LevelRange> levels = LevelsOf(grays);
  if (!levels) {
    std::ranges::fill(bedHues, kLabelForeground);
    return;
  }
  const auto isBed = [&](Label hue, std::uint8_t level) {
    return hue == kLabelForeground && levels->darkest <= level && level <= levels->lightest;
  };
  const __m128i foreground = Bytes(kLabelForeground);
  const __m128i background = Bytes(kLabelBackground);
  const __m128i darkest = Bytes(levels->darkest);
  const __m128i lightest = Bytes(levels->lightest);
  std::size_t block = 0;
  for (; block + kMaskBytes <= bedHues.size(); block += kMaskBytes) {
    const __m128i levelsHere = Load(&gray[block]);
    // SSE2 orders bytes only as signed, which would put 128 and above below 0. Instead, a level is
    // at least the darkest if their maximum is the level itself, and likewise with the minimum for
    // the lightest.
    const __m128i inRange =
        _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(levelsHere, darkest), levelsHere),
                      _mm_cmpeq_epi8(_mm_min_epu8(levelsHere, lightest), levelsHere));
    const __m128i bed = _mm_and_si128(_mm_cmpeq_epi8(Load(&bedHues[block]), foreground), inRange);
    // Each byte of the mask is all ones or all zeros, so this picks background for bed and
    // foreground elsewhere.
    Store(&bedHues[block],
          _mm_or_si128(_mm_and_si128(bed, background), _mm_andnot_si128(bed, foreground)));
  }
  for (std::size_t i = block; i < bedHues.size(); ++i) {
    bedHues[i] = isBed(bedHues[i], gray[i]) ? kLabelBackground : kLabelForeground;
  }
}

}  // namespace vesparol::imagelib
