// Small operations on 8-bit samples that the paths share. Those that take samples serve gray and
// colour images alike.

#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "services/rgb_image.h"

namespace vesparol {

using LevelTable = std::array<std::uint8_t, 256>;

// Both ends belong to the range.
struct LevelRange {
  int low = 0;
  int high = 255;

  bool operator==(const LevelRange&) const = default;
};

inline std::uint8_t Luma(RgbImage::ConstPixel pixel) {
  return static_cast<std::uint8_t>(0.299 * pixel[0] + 0.587 * pixel[1] + 0.114 * pixel[2]);
}

void MapLevels(std::span<std::uint8_t> samples, const LevelTable& table);

// The table that looks a level up in `first`, then the result in `second`: two mappings with
// nothing between them that reads the samples can be applied as one.
LevelTable ChainedLevels(const LevelTable& first, const LevelTable& second);

// Adds `offset`, stopping at black and white.
void BrightenImage(std::span<std::uint8_t> samples, int offset);
LevelTable BrighteningLevels(int offset);

// Maps `input` linearly onto `output`. Does nothing unless input.high is above input.low.
void StretchContrast(std::span<std::uint8_t> samples, LevelRange input, LevelRange output);

// The part of `rect` inside the image. It may be empty, but is never inverted.
PixelRect ClipToImage(PixelRect rect, const RgbImage& image);

// Both take only the part of `rect` that lies inside the image.
RgbImage CopyRect24(const RgbImage& image, PixelRect rect);
void FillRect24(RgbImage& image, PixelRect rect, std::uint8_t gray);

}  // namespace vesparol
