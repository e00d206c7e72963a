// Six frames of a 35 mm colour negative on the transparency adapter, found by the free search.
// The strip is laid out as in the tests; each frame then shows hills as a negative does: the
// colours turned over and seen through the film's orange base. The pictures lie on their sides, as
// on any strip that runs down, so the sky meets the film base at both ends of a frame: the shadows
// of a negative are as clear as its base, and hills alone would leave no edge to find.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "demo_beds.h"
#include "support/film.h"
#include "support/scene.h"

namespace demo {
namespace {

using vesparol::PixelRect;

constexpr int kBedWidth = 638;
constexpr int kBedHeight = 877;
constexpr int kStripLeft = 112;
constexpr int kStripTop = 81;
constexpr int kFrameCount = 6;

constexpr vesparol::test::Colour kHolder = vesparol::test::Gray(40);
constexpr vesparol::test::Colour kFilmBase = {235, 190, 150};
// Where the scene was white, the film lets through this share of what its base lets through.
constexpr double kDensestShare = 0.25;
constexpr int kNoiseLevels = 2;
constexpr std::uint32_t kNoiseSeed = 11;

constexpr Hills kFrames[] = {
    {0.0, {200, 120, 70}, {70, 50, 90}},  {1.5, {90, 140, 200}, {40, 100, 60}},
    {3.0, {230, 190, 120}, {90, 70, 40}}, {4.5, {120, 170, 220}, {60, 80, 50}},
    {6.0, {210, 150, 160}, {50, 40, 70}}, {7.5, {170, 200, 210}, {30, 70, 80}},
};
static_assert(std::size(kFrames) == kFrameCount);

void PaintNegative(vesparol::test::Scene& bed, const PixelRect& frame, const Hills& hills) {
  const double base[] = {double{kFilmBase.red}, double{kFilmBase.green}, double{kFilmBase.blue}};
  for (int y = frame.top; y < frame.bottom; ++y) {
    for (int x = frame.left; x < frame.right; ++x) {
      const double u = (y - frame.top + 0.5) / frame.Height();
      const double v = (frame.right - x - 0.5) / frame.Width();
      const Colour scene = HillsAt(hills, u, v);
      std::uint8_t levels[vesparol::RgbImage::kChannels] = {};
      for (int channel = 0; channel < vesparol::RgbImage::kChannels; ++channel) {
        const double white = std::clamp(scene[channel] / 255, 0.0, 1.0);
        const double share = 1 - (1 - kDensestShare) * white;
        levels[channel] = static_cast<std::uint8_t>(std::round(base[channel] * share));
      }
      bed.Fill({x, y, x + 1, y + 1}, {levels[0], levels[1], levels[2]});
    }
  }
}

}  // namespace

vesparol::RgbImage DrawFilm() {
  vesparol::test::Scene bed(kBedWidth, kBedHeight, kHolder);
  const auto frames = vesparol::test::DrawStrip(bed, kStripLeft, kStripTop, 1,
                                                {.frameCount = kFrameCount, .base = kFilmBase});
  for (int i = 0; i < kFrameCount; ++i) PaintNegative(bed, frames[i], kFrames[i]);
  return bed.AddNoise(kNoiseLevels, kNoiseSeed).Image();
}

}  // namespace demo
