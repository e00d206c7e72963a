// Configured lengths as pixels. A length can be anything, so the results saturate; clip a
// rectangle to the image before asking for its width or height.

#pragma once

#include <cstdint>

#include "services/config_records.h"
#include "services/rgb_image.h"
#include "services/saturate.h"

namespace vesparol {

// The product is rounded to 32 bits like its factors. As a float 0.96 is a shade too small, and
// a wider product would keep that error and make 71 pixels of it at 75 dpi, not 72.
inline int ToPixels(float inches, int dpi) {
  const float pixels = inches * static_cast<float>(dpi);
  return SaturateToInt(static_cast<double>(pixels));
}

// Corner and size are truncated separately, so an area has the same size wherever it lies.
inline PixelRect ToPixels(const InchRect& area, int dpi) {
  const int left = ToPixels(area.x, dpi);
  const int top = ToPixels(area.y, dpi);
  return {left, top, SaturateToInt(std::int64_t{left} + ToPixels(area.width, dpi)),
          SaturateToInt(std::int64_t{top} + ToPixels(area.height, dpi))};
}

}  // namespace vesparol
