/*
 * Checks the split of interleaved RGB bytes into three colour planes and a gray one against a
 * plain loop, first on random images of chosen sizes, then on every possible sum of three bytes.
 */
#include "regiontoolkit/rgb_planes.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

namespace vesparol {
namespace {

// The split written out pixel by pixel.
RgbPlanes PlainSplit(const std::vector<std::uint8_t>& rgb, Size size) {
  RgbPlanes planes{ByteMap(size), {ByteMap(size), ByteMap(size), ByteMap(size)}};
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const std::size_t pixel = (static_cast<std::size_t>(y) * size.width + x) * 3;
      const int red = rgb[pixel], green = rgb[pixel + 1], blue = rgb[pixel + 2];
      planes.colour[0].At(x, y) = static_cast<std::uint8_t>(red);
      planes.colour[1].At(x, y) = static_cast<std::uint8_t>(green);
      planes.colour[2].At(x, y) = static_cast<std::uint8_t>(blue);
      // Adding 1 before the division rounds to the nearest: a sum of 1 gives 2 / 3 = 0, a sum of 2
      // gives 3 / 3 = 1.
      planes.gray.At(x, y) = static_cast<std::uint8_t>((red + green + blue + 1) / 3);
    }
  }
  return planes;
}

void ExpectSamePlanes(const RgbPlanes& actual, const RgbPlanes& expected) {
  EXPECT_EQ(actual.gray, expected.gray);
  for (int channel = 0; channel < 3; ++channel) {
    EXPECT_EQ(actual.colour[channel], expected.colour[channel]) << channel;
  }
}

TEST(RgbPlanes, SplitsRandomImagesOfEverySizeAsThePlainLoopDoes) {
  std::mt19937 random(3);
  // Widths of 15, 16, 17 and 33 lie on and around multiples of 16, where code working in blocks of
  // 16 would change to its remainder.
  for (const Size size :
       {Size{0, 0}, Size{1, 1}, Size{15, 1}, Size{16, 1}, Size{17, 3}, Size{33, 7}, Size{640, 5}}) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size.Bounds().Area()) * 3);
    for (std::uint8_t& sample : rgb) sample = static_cast<std::uint8_t>(random());
    ExpectSamePlanes(SplitIntoPlanes(rgb, size), PlainSplit(rgb, size));
  }
}

// Every sum of three bytes, 0 to 765, so that the rounded third is checked at each one.
TEST(RgbPlanes, RoundsTheGrayOfEverySumOfThreeBytes) {
  constexpr int kSums = 766;
  const Size size{kSums, 1};
  std::vector<std::uint8_t> rgb;
  for (int sum = 0; sum < kSums; ++sum) {
    // Red is filled first, then green, then blue: 600 becomes 255, 255 and 90.
    const int red = std::min(sum, 255);
    const int green = std::min(sum - red, 255);
    for (const int sample : {red, green, sum - red - green}) {
      rgb.push_back(static_cast<std::uint8_t>(sample));
    }
  }
  const RgbPlanes planes = SplitIntoPlanes(rgb, size);
  ExpectSamePlanes(planes, PlainSplit(rgb, size));
  // Fixed values, so that a rounding error shared with the plain loop would still show.
  EXPECT_EQ(planes.gray.At(0, 0), 0);
  EXPECT_EQ(planes.gray.At(1, 0), 0);
  EXPECT_EQ(planes.gray.At(2, 0), 1);
  EXPECT_EQ(planes.gray.At(765, 0), 255);
}

}  // namespace
}  // namespace vesparol
