// No lid closes in quite the same place twice, so a pixel is compared with a whole neighbourhood of
// the stored image. That is costly only where nothing matches, which is all over the items on the
// glass. The bed is therefore taken in tiles, and a pixel far outside the range of levels that the
// lid has around its tile is passed over without a search.

#include "control/prepare/lid_matching.h"

#include <algorithm>
#include <cstdlib>

#include "services/point_operations.h"

namespace vesparol {
namespace {

// Pixels to either side that are searched.
constexpr int kReachX = 9;
constexpr int kReachY = 6;

// Pixels along the sides of the lid's image that are compared only with their own place.
constexpr int kBorderX = 10;
constexpr int kBorderY = 9;
static_assert(kReachX <= kBorderX && kReachY <= kBorderY);

constexpr int kTileSide = 48;  // Pixels. Only the speed depends on it.

using ConstPixel = RgbImage::ConstPixel;

PixelRect WithinReachOf(PixelRect rect) {
  return {rect.left - kReachX, rect.top - kReachY, rect.right + kReachX, rect.bottom + kReachY};
}

// The lowest and highest level of each channel in a rectangle.
class ChannelRanges {
 public:
  ChannelRanges(const RgbImage& image, PixelRect rect) {
    const PixelRect inside = ClipToImage(rect, image);
    for (int y = inside.top; y < inside.bottom; ++y) {
      for (int x = inside.left; x < inside.right; ++x) {
        const ConstPixel pixel = image.At(x, y);
        m_red.Include(pixel[0]);
        m_green.Include(pixel[1]);
        m_blue.Include(pixel[2]);
      }
    }
  }

  bool ComeNear(ConstPixel pixel, int tolerance) const {
    return m_red.ComesNear(pixel[0], tolerance) && m_green.ComesNear(pixel[1], tolerance) &&
           m_blue.ComesNear(pixel[2], tolerance);
  }

 private:
  struct Levels {
    int low = 255;
    int high = 0;

    void Include(int level) {
      low = std::min(low, level);
      high = std::max(high, level);
    }
    bool ComesNear(int level, int tolerance) const {
      return level >= low - tolerance && level <= high + tolerance;
    }
  };

  Levels m_red;
  Levels m_green;
  Levels m_blue;
};

bool AreAlike(ConstPixel a, ConstPixel b, int tolerance) {
  return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance &&
         std::abs(a[2] - b[2]) <= tolerance;
}

bool IsOnBorder(const RgbImage& lid, int x, int y) {
  return x < kBorderX || x >= lid.Width() - kBorderX || y < kBorderY ||
         y >= lid.Height() - kBorderY;
}

bool MatchesLid(ConstPixel pixel, const RgbImage& lid, int x, int y, int tolerance) {
  if (AreAlike(pixel, lid.At(x, y), tolerance)) return true;
  if (IsOnBorder(lid, x, y)) return false;

  const PixelRect around = WithinReachOf({x, y, x + 1, y + 1});
  for (int lidY = around.top; lidY < around.bottom; ++lidY) {
    for (int lidX = around.left; lidX < around.right; ++lidX) {
      if (AreAlike(pixel, lid.At(lidX, lidY), tolerance)) return true;
    }
  }
  return false;
}

void PaintTile(RgbImage& image, const RgbImage& lid, PixelRect tile, int tolerance,
               std::uint8_t lidColour) {
  const ChannelRanges lidLevels(lid, WithinReachOf(tile));
  for (int y = tile.top; y < tile.bottom; ++y) {
    for (int x = tile.left; x < tile.right; ++x) {
      const RgbImage::Pixel pixel = image.At(x, y);
      if (lidLevels.ComeNear(pixel, tolerance) && MatchesLid(pixel, lid, x, y, tolerance)) {
        std::ranges::fill(pixel, lidColour);
      }
    }
  }
}

}  // namespace

void PaintLidMatches(RgbImage& image, const RgbImage& lid, int tolerance, std::uint8_t lidColour) {
  for (int top = 0; top < lid.Height(); top += kTileSide) {
    for (int left = 0; left < lid.Width(); left += kTileSide) {
      const PixelRect tile = ClipToImage({left, top, left + kTileSide, top + kTileSide}, lid);
      PaintTile(image, lid, tile, tolerance, lidColour);
    }
  }
}

}  // namespace vesparol
