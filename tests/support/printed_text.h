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
inline constexpr int kLetterStroke = 1;

// Hands each letter's box of the lines filling the block to `letter`, seeded by the block's top
// so that blocks differ.
template <typename LetterFunction>
void ForEachLetter(const PixelRect& block, LetterFunction&& letter) {
  Noise noise(static_cast<std::uint32_t>(block.top));
  for (int top = block.top; top + kLetterHeight <= block.bottom; top += kLineStep) {
    for (int left = block.left;;) {
      const int width = noise.Between(kLeastLetterWidth, kMostLetterWidth);
      if (left + width > block.right) break;
      letter(PixelRect{left, top, left + width, top + kLetterHeight});
      left += width + kLetterGap + (noise.Chance(kWordEndPercent) ? kWordGap : 0);
    }
  }
}

inline void DrawText(Scene& scene, const PixelRect& block, Colour ink = Gray(0)) {
  ForEachLetter(block, [&](const PixelRect& box) { scene.Frame(box, kLetterStroke, ink); });
}

}  // namespace vesparol::test
