// Printed text: letters are outlined boxes of one-pixel strokes, 7 pixels tall
// and 4 to 10 wide, so that their widths vary along a line and no two lines line up, as in print.

#pragma once

#include <cstdint>

#include "support/noise.h"
#include "support/scene.h"

namespace vesparol::test {

inline constexpr int kLetterHeight = 7;
inline constexpr int kLeastLetterWidth = 4;
inline constexpr int kMostLetterWidth = 10;
inline constexpr int kLetterGap = 3;
inline constexpr int kWordGap = 6;
inline constexpr int kWordEndPercent = 20;
inline constexpr int kLineStep = 16;

// Lines of letters filling the block, seeded by its top so that blocks differ.
inline void DrawText(Scene& scene, const PixelRect& block, Colour ink = Gray(0)) {
  Noise noise(static_cast<std::uint32_t>(block.top));
  for (int top = block.top; top + kLetterHeight <= block.bottom; top += kLineStep) {
    for (int left = block.left;;) {
      const int width = noise.Between(kLeastLetterWidth, kMostLetterWidth);
      if (left + width > block.right) break;
      scene.Frame({left, top, left + width, top + kLetterHeight}, 1, ink);
      left += width + kLetterGap + (noise.Chance(kWordEndPercent) ? kWordGap : 0);
    }
  }
}

}  // namespace vesparol::test
