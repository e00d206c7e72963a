// A change of levels is worked out once for each level, then looked up for every sample. An image
// is looked up two samples at a time, in a table of every pair of levels: a table of single
// levels is so small that its lookups wait on each other, and the pairs halve them.

#include "services/point_operations.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "services/saturate.h"

namespace vesparol {
namespace {

// Sends every level through a straight line, truncates it and keeps it within `limits`.
LevelTable LinearLevels(double slope, double offset, LevelRange limits) {
  LevelTable table{};
  for (int level = 0; level < std::ssize(table); ++level) {
    const int mapped = SaturateToInt(level * slope + offset);
    table[level] = static_cast<std::uint8_t>(std::max(std::min(mapped, limits.high), limits.low));
  }
  return table;
}

// The samples of row `y` that lie between the sides of `rect`.
template <typename Image>
auto RowWithin(Image& image, PixelRect rect, int y) {
  constexpr std::size_t kChannels = RgbImage::kChannels;
  return image.Row(y).subspan(rect.left * kChannels, rect.Width() * kChannels);
}

}  // namespace

// Below this many samples, making the table of pairs would take longer than it saves.
constexpr std::size_t kLeastSamplesForPairs = std::size_t{1} << 18;

void MapLevels(std::span<std::uint8_t> samples, const LevelTable& table) {
  std::size_t done = 0;
  if (samples.size() >= kLeastSamplesForPairs) {
    // A pair is read as a 16-bit word, its first sample in the low byte.
    static_assert(std::endian::native == std::endian::little);
    constexpr std::size_t kLevels = LevelTable().size();
    std::vector<std::uint16_t> pairs(kLevels * kLevels);
    for (std::size_t second = 0; second < kLevels; ++second) {
      for (std::size_t first = 0; first < kLevels; ++first) {
        pairs[second * kLevels + first] =
            static_cast<std::uint16_t>(table[second] << 8 | table[first]);
      }
    }
    constexpr std::size_t kWordBytes = sizeof(std::uint32_t);
    for (; done + kWordBytes <= samples.size(); done += kWordBytes) {
      std::uint32_t word = 0;
      std::memcpy(&word, &samples[done], kWordBytes);
      word = pairs[word & 0xFFFF] | static_cast<std::uint32_t>(pairs[word >> 16]) << 16;
      std::memcpy(&samples[done], &word, kWordBytes);
    }
  }
  for (std::uint8_t& sample : samples.subspan(done)) sample = table[sample];
}

LevelTable ChainedLevels(const LevelTable& first, const LevelTable& second) {
  LevelTable chained{};
  for (std::size_t level = 0; level < chained.size(); ++level) {
    chained[level] = second[first[level]];
  }
  return chained;
}

void BrightenImage(std::span<std::uint8_t> samples, int offset) {
  MapLevels(samples, BrighteningLevels(offset));
}

LevelTable BrighteningLevels(int offset) { return LinearLevels(1, offset, LevelRange()); }

void StretchContrast(std::span<std::uint8_t> samples, LevelRange input, LevelRange output) {
  if (input.high <= input.low) return;
  const double slope = (static_cast<double>(output.high) - output.low) /
                       (static_cast<double>(input.high) - input.low);
  MapLevels(samples, LinearLevels(slope, output.high - input.high * slope, output));
}

PixelRect ClipToImage(PixelRect rect, const RgbImage& image) {
  const int left = std::clamp(rect.left, 0, image.Width());
  const int top = std::clamp(rect.top, 0, image.Height());
  return {left, top, std::clamp(rect.right, left, image.Width()),
          std::clamp(rect.bottom, top, image.Height())};
}

RgbImage CopyRect24(const RgbImage& image, PixelRect rect) {
  const PixelRect inside = ClipToImage(rect, image);
  RgbImage copy(inside.Width(), inside.Height());
  for (int y = inside.top; y < inside.bottom; ++y) {
    std::ranges::copy(RowWithin(image, inside, y), copy.Row(y - inside.top).begin());
  }
  return copy;
}

void FillRect24(RgbImage& image, PixelRect rect, std::uint8_t gray) {
  const PixelRect inside = ClipToImage(rect, image);
  for (int y = inside.top; y < inside.bottom; ++y) {
    std::ranges::fill(RowWithin(image, inside, y), gray);
  }
}

}  // namespace vesparol
