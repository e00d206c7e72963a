/*
 * Paints imitation film: pictures of random gray squares, alone, in slide mounts or along strips.
 * ForEachGrain makes the texture, and the two PaintPicture overloads differ in how they fill a
 * square. DrawSlide and DrawStrip lay the mount or film base first, because the pictures are
 * painted over it.
 */
#include "support/film.h"

#include <algorithm>

#include "support/noise.h"

namespace vesparol::test {
namespace {

// Calls fill(PixelRect, level) for each square of the texture.
template <typename Fill>
void ForEachGrain(PixelRect rect, std::uint32_t seed, FilmTexture texture, Fill fill) {
  // Levels are drawn row by row for the whole rect, even where it leaves the image, so clipping
  // does not change the visible squares. The last ones are cut to fit: a width of 10 with grain 4
  // gives 4, 4 and 2. The grain must be positive, or the loops would not advance.
  Noise noise(seed);
  for (int y = rect.top; y < rect.bottom; y += texture.grain) {
    for (int x = rect.left; x < rect.right; x += texture.grain) {
      fill(PixelRect{x, y, std::min(x + texture.grain, rect.right),
                     std::min(y + texture.grain, rect.bottom)},
           static_cast<std::uint8_t>(noise.Between(texture.darkest, texture.lightest)));
    }
  }
}

}  // namespace

void PaintPicture(RgbImage& image, PixelRect rect, std::uint32_t seed, FilmTexture texture) {
  ForEachGrain(rect, seed, texture, [&](PixelRect grain, std::uint8_t level) {
    // The square is clipped here because the pixels are written directly.
    for (int y = std::max(grain.top, 0); y < std::min(grain.bottom, image.Height()); ++y) {
      for (int x = std::max(grain.left, 0); x < std::min(grain.right, image.Width()); ++x) {
        std::ranges::fill(image.At(x, y), level);
      }
    }
  });
}

void PaintPicture(Scene& scene, PixelRect rect, std::uint32_t seed, FilmTexture texture) {
  ForEachGrain(rect, seed, texture,
               [&](PixelRect grain, std::uint8_t level) { scene.Fill(grain, Gray(level)); });
}

PixelRect DrawSlide(Scene& scene, int left, int top, std::uint32_t seed, const SlideStyle& style) {
  scene.Fill({left, top, left + kMountPixels, top + kMountPixels}, kHolderGray);
  // The division drops a half: the default window leaves 47 columns, 23 on the left and 24 on the
  // right.
  const int x = left + (kMountPixels - style.windowWidth) / 2;
  const int y = top + (kMountPixels - style.windowHeight) / 2;
  const PixelRect window{x, y, x + style.windowWidth, y + style.windowHeight};
  PaintPicture(scene, window, seed, style.picture);
  return window;
}

std::vector<PixelRect> DrawStrip(Scene& scene, int left, int top, std::uint32_t seed,
                                 const StripStyle& style) {
  const auto stretch = [&](int start, int end) {
    return style.horizontal ? PixelRect{left + start, top, left + end, top + kFrameShortPixels}
                            : PixelRect{left, top + start, left + kFrameShortPixels, top + end};
  };
  // The base ends with the last picture. By default it is 3 * 109 + 103 = 430 pixels long and
  // shows in gaps of 6.
  scene.Fill(stretch(0, (style.frameCount - 1) * style.pitch + kFrameLongPixels), style.base);

  std::vector<PixelRect> pictures;
  for (int i = 0; i < style.frameCount; ++i) {
    pictures.push_back(stretch(i * style.pitch, i * style.pitch + kFrameLongPixels));
    // Each picture has its own seed. Strips whose seeds differ by less than the frame count
    // therefore share textures.
    PaintPicture(scene, pictures.back(), seed + i, style.picture);
  }
  return pictures;
}

}  // namespace vesparol::test
