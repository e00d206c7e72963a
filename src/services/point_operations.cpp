// A change of levels is worked out once for each level, then looked up for every sample.

#include "services/point_operations.h"

#include <algorithm>
#include <cstddef>

#include "services/saturate.h"

namespace vesparol {
namespace {

// Sends every level through a straight line, truncates it and keeps it within `limits`.
void MapLinearly(std::span<std::uint8_t> samples, double slope, double offset, LevelRange limits) {
  LevelTable table{};
  for (int level = 0; level < std::ssize(table); ++level) {
    const int mapped = SaturateToInt(level * slope + offset);
    table[level] = static_cast<std::uint8_t>(std::max(std::min(mapped, limits.high), limits.low));
  }
  MapLevels(samples, table);
}

// The samples of row `y` that lie between the sides of `rect`.
template <typename Image>
auto RowWithin(Image& image, PixelRect rect, int y) {
  constexpr std::size_t kChannels = RgbImage::kChannels;
  return image.Row(y).subspan(rect.left * kChannels, rect.Width() * kChannels);
}

}  // namespace

void MapLevels(std::span<std::uint8_t> samples, const LevelTable& table) {
  for (std::uint8_t& sample : samples) sample = table[sample];
}

void BrightenImage(std::span<std::uint8_t> samples, int offset) {
  MapLinearly(samples, 1, offset, LevelRange());
}

void StretchContrast(std::span<std::uint8_t> samples, LevelRange input, LevelRange output) {
  if (input.high <= input.low) return;
  const double slope = (static_cast<double>(output.high) - output.low) /
                       (static_cast<double>(input.high) - input.low);
  MapLinearly(samples, slope, output.high - input.high * slope, output);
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
