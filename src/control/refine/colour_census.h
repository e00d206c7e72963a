// Counts the pixels of a region by how colourful, how light and how warm they are.

#pragma once

#include <cstdint>

#include "services/rgb_image.h"

namespace vesparol {

struct ColourCensus {
  std::int64_t pixels = 0;

  // Each pixel is in exactly one of these six classes.
  std::int64_t white = 0;
  std::int64_t black = 0;
  std::int64_t light = 0;  // Light gray.
  std::int64_t dark = 0;   // Dark gray.
  std::int64_t strongColour = 0;
  std::int64_t weakColour = 0;

  // By hue, saturation and lightness. These overlap.
  std::int64_t chromatic = 0;  // Far enough from gray to have a hue.
  std::int64_t muted = 0;      // Less than 30 % saturated.
  std::int64_t saturated = 0;  // At least 50 % saturated.
  std::int64_t yellow = 0;     // Orange to yellowish green.
  std::int64_t lightWarm = 0;  // Light, and either without hue or red to yellow.
};

// Takes only the part of `rect` inside the image.
ColourCensus CountPixels(const RgbImage& image, PixelRect rect);

// The plain form of CountPixels, one pixel and one test at a time, which it takes for rectangles
// narrower than its blocks of sixteen pixels.
ColourCensus CountPixelsOneByOne(const RgbImage& image, PixelRect rect);

}  // namespace vesparol
