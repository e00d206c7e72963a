// A hue costs an arc tangent, but few pixels need one: most of a bed is too pale to have a hue, and
// the hue of the rest depends only on two differences of levels, which recur all over a photo.

#include "imagelib/finders/photo/background/hue_map.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "regiontoolkit/arctangent.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kPi = 3.14159265359;

constexpr Hue kRed = 0;
constexpr Hue kYellowGreen = 90;
constexpr Hue kCyan = 180;
constexpr Hue kViolet = 270;

constexpr int kPaleMaxSaturationPercent = 20;

// The saturation is 1 - 3 * least / sum. Black is pale too.
bool IsPale(int red, int green, int blue) {
  const int least = std::min(std::min(red, green), blue);
  return 100 * 3 * least >= (100 - kPaleMaxSaturationPercent) * (red + green + blue);
}

Hue ComputeHue(int redOverBlue, int greenOverBlue) {
  const int redness = 2 * redOverBlue - greenOverBlue;
  if (greenOverBlue == 0) return redness >= 0 ? kRed : kCyan;
  if (redness == 0) return greenOverBlue > 0 ? kYellowGreen : kViolet;
  double radians = kPi / 2 - Arctangent(redness / (std::sqrt(3.0) * greenOverBlue));
  if (greenOverBlue < 0) radians += kPi;
  const double degrees = radians / (2 * kPi) * kHueCount;
  return static_cast<Hue>(std::min(Truncate(degrees + 0.5), kHueCount - 1));
}

class HueCache {
 public:
  Hue HueOf(int redOverBlue, int greenOverBlue) {
    Hue& hue = m_hues[(redOverBlue + kMaxLevel) * kDifferenceCount + greenOverBlue + kMaxLevel];
    if (hue == kUnknown) hue = ComputeHue(redOverBlue, greenOverBlue);
    return hue;
  }

 private:
  static constexpr int kMaxLevel = 255;
  static constexpr int kDifferenceCount = 2 * kMaxLevel + 1;
  static constexpr Hue kUnknown = kHueCount;

  std::vector<Hue> m_hues = std::vector<Hue>(kDifferenceCount * kDifferenceCount, kUnknown);
};

}  // namespace

std::vector<Hue> BuildHueMap(const std::array<ByteMap, 3>& planes) {
  const std::span red = planes[0].Bytes();
  const std::span green = planes[1].Bytes();
  const std::span blue = planes[2].Bytes();
  HueCache cache;
  std::vector<Hue> hues(red.size());
  for (std::size_t i = 0; i < hues.size(); ++i) {
    if (IsPale(red[i], green[i], blue[i])) continue;
    hues[i] = cache.HueOf(red[i] - blue[i], green[i] - blue[i]);
  }
  return hues;
}

}  // namespace vesparol::imagelib
