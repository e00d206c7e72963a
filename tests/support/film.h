// 35 mm film as the transparency adapter shows it at 75 dpi: pictures, slide mounts and strips.

#pragma once

#include <cstdint>
#include <vector>

#include "services/rgb_image.h"
#include "support/scene.h"

namespace vesparol::test {

inline constexpr int kFrameLongPixels = 103;
inline constexpr int kFrameShortPixels = 69;
inline constexpr int kMountPixels = 150;

inline constexpr Colour kHolderGray = Gray(10);
inline constexpr Colour kFilmBaseGray = Gray(160);  // Of negatives; that of positives is dark.
inline constexpr Colour kLampGray = Gray(250);

// Squares of `grain` pixels, each of a random gray. Both levels are included.
struct FilmTexture {
  int darkest = 70;
  int lightest = 140;
  int grain = 1;
};

// The rectangle may leave the image.
void PaintPicture(RgbImage& image, PixelRect rect, std::uint32_t seed, FilmTexture texture = {});
void PaintPicture(Scene& scene, PixelRect rect, std::uint32_t seed, FilmTexture texture = {});

struct SlideStyle {
  int windowWidth = kFrameLongPixels;
  int windowHeight = kFrameShortPixels;
  FilmTexture picture = {};
};

// A square mount with that top-left corner and a picture in its middle. Returns the window.
PixelRect DrawSlide(Scene& scene, int left, int top, std::uint32_t seed,
                    const SlideStyle& style = {});

struct StripStyle {
  int frameCount = 4;
  int pitch = 109;
  Colour base = kFilmBaseGray;  // Between the pictures.
  bool horizontal = false;
  FilmTexture picture = {};
};

// What a holder's window shows of a strip: from the top-left corner of the first picture to the end
// of the last. The holder is the caller's to draw. Returns the pictures.
std::vector<PixelRect> DrawStrip(Scene& scene, int left, int top, std::uint32_t seed,
                                 const StripStyle& style = {});

}  // namespace vesparol::test
