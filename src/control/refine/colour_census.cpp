// Every pixel of every photo passes through here, so hue and saturation are never worked out: each
// limit on them is tested by cross-multiplying.

#include "control/refine/colour_census.h"

#include <algorithm>
#include <cstdlib>

#include "services/point_operations.h"

namespace vesparol {
namespace {

// Levels of the channels.
constexpr int kWhiteAbove = 204;
constexpr int kBlackBelow = 64;
constexpr int kDarkBelow = 162;
constexpr int kStrongColourDeviation = 9;  // From the pixel's gray, in two channels.
constexpr int kWeakColourDeviation = 3;
constexpr int kMinChroma = 15;
constexpr int kLightFrom = 178;
constexpr int kLightBelow = 229;

constexpr int kWhite = 255;
constexpr int kFullSaturation = 1024;
constexpr int kMutedBelow = 307;
constexpr int kSaturatedFrom = 512;

struct Rgb {
  explicit Rgb(RgbImage::ConstPixel pixel) : red(pixel[0]), green(pixel[1]), blue(pixel[2]) {}

  int Chroma() const { return max - min; }
  int Lightness() const { return (max + min) / 2; }

  int red;
  int green;
  int blue;
  int max = std::max(std::max(red, green), blue);
  int min = std::min(std::min(red, blue), green);
};

int Median(int a, int b, int c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); }

void ClassifyPixel(Rgb pixel, ColourCensus& census) {
  const int gray = (3 * pixel.red + 6 * pixel.green + pixel.blue) / 10;
  // What two of the three channels reach.
  const int deviation =
      Median(std::abs(pixel.red - gray), std::abs(pixel.green - gray), std::abs(pixel.blue - gray));

  if (pixel.min > kWhiteAbove) {
    ++census.white;
  } else if (pixel.max < kBlackBelow) {
    ++census.black;
  } else if (deviation > kStrongColourDeviation) {
    ++census.strongColour;
  } else if (deviation > kWeakColourDeviation) {
    ++census.weakColour;
  } else if (gray < kDarkBelow) {
    ++census.dark;
  } else {
    ++census.light;
  }
}

// Saturation is the chroma as a share of the most that the pixel's lightness allows.
bool ReachesSaturation(Rgb pixel, int saturation) {
  const int sum = pixel.max + pixel.min;
  return pixel.Chroma() * kFullSaturation >= saturation * std::min(sum, 2 * kWhite - sum);
}

// From 30 to below 90 degrees: blue is the weakest, and red and green differ by at most half the
// chroma.
bool HasYellowHue(Rgb pixel) {
  const int redLead = 2 * (pixel.red - pixel.green);
  return pixel.blue == pixel.min && redLead <= pixel.Chroma() && -redLead < pixel.Chroma();
}

// From 0 to below 60 degrees, where less than a degree short of red still counts as 0.
bool HasWarmHue(Rgb pixel) {
  constexpr int kDegreesToMagenta = 60;
  return pixel.red > pixel.green && (pixel.blue - pixel.green) * kDegreesToMagenta < pixel.Chroma();
}

void BinPixelHsl(Rgb pixel, ColourCensus& census) {
  const bool isLight = pixel.Lightness() >= kLightFrom && pixel.Lightness() < kLightBelow;
  if (pixel.Chroma() < kMinChroma) {
    ++census.muted;
    census.lightWarm += isLight;
    return;
  }
  ++census.chromatic;
  census.muted += !ReachesSaturation(pixel, kMutedBelow);
  census.saturated += ReachesSaturation(pixel, kSaturatedFrom);
  census.yellow += HasYellowHue(pixel);
  census.lightWarm += isLight && HasWarmHue(pixel);
}

}  // namespace

ColourCensus CountPixels(const RgbImage& image, PixelRect rect) {
  const PixelRect inside = ClipToImage(rect, image);
  ColourCensus census;
  census.pixels = std::int64_t{inside.Width()} * inside.Height();
  for (int y = inside.top; y < inside.bottom; ++y) {
    for (int x = inside.left; x < inside.right; ++x) {
      const Rgb pixel(image.At(x, y));
      BinPixelHsl(pixel, census);
      ClassifyPixel(pixel, census);
    }
  }
  return census;
}

}  // namespace vesparol
