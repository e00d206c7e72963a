// Images and maps written as 24-bit bitmap files into the diagnostic folder, when the switch
// "bitmaps" is set. A file that cannot be written is skipped.

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "services/rgb_image.h"

namespace vesparol {

// One byte a pixel, rows top to bottom without padding.
struct BytePlaneView {
  std::span<const std::uint8_t> bytes;
  int width = 0;
  int height = 0;
};

void DumpImageBmp(std::string_view fileName, const RgbImage& image, int dpi);
void DumpImageBmp(std::string_view fileName, BytePlaneView gray, int dpi);

// Zero is black and every other value white. Needs EnableMapDumps as well as the switch.
void DumpMapBmp(std::string_view fileName, BytePlaneView map, int dpi);
void EnableMapDumps(bool enabled) noexcept;

}  // namespace vesparol
