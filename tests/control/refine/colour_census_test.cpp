#include "control/refine/colour_census.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "support/noise.h"

namespace vesparol {
namespace {

using test::Noise;

const struct {
  const char* name;
  std::int64_t ColourCensus::*count;
} kCounts[] = {
    {"pixels", &ColourCensus::pixels},
    {"white", &ColourCensus::white},
    {"black", &ColourCensus::black},
    {"light", &ColourCensus::light},
    {"dark", &ColourCensus::dark},
    {"strongColour", &ColourCensus::strongColour},
    {"weakColour", &ColourCensus::weakColour},
    {"chromatic", &ColourCensus::chromatic},
    {"muted", &ColourCensus::muted},
    {"saturated", &ColourCensus::saturated},
    {"yellow", &ColourCensus::yellow},
    {"lightWarm", &ColourCensus::lightWarm},
};

// The names of the counts in which the two differ; empty when they agree.
std::string Differences(const ColourCensus& fast, const ColourCensus& plain) {
  std::string names;
  for (const auto& [name, count] : kCounts) {
    if (fast.*count != plain.*count) {
      names += std::string(name) + " " + std::to_string(fast.*count) + " for " +
               std::to_string(plain.*count) + "; ";
    }
  }
  return names;
}

std::string Differences(const RgbImage& image, PixelRect rect) {
  return Differences(CountPixels(image, rect), CountPixelsOneByOne(image, rect));
}

// Any byte, or channels a few levels apart around one level, so that grays, faint tints and pixels
// on either side of every limit all come up often.
RgbImage RandomImage(Noise& noise, int width, int height) {
  RgbImage image(width, height);
  const bool nearGray = noise.Chance(50);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int level = noise.Between(0, 255);
      const int spread = noise.Between(0, 40);
      for (std::uint8_t& channel : image.At(x, y)) {
        channel = static_cast<std::uint8_t>(
            nearGray ? std::clamp(level + noise.Between(-spread, spread), 0, 255)
                     : noise.Between(0, 255));
      }
    }
  }
  return image;
}

TEST(ColourCensus, CountsAsThePlainFormOnRandomImagesAndRects) {
  Noise noise(20261229);
  for (int trial = 0; trial < 500; ++trial) {
    const RgbImage image = RandomImage(noise, noise.Between(1, 70), noise.Between(1, 12));
    const auto across = [&] { return noise.Between(-5, image.Width() + 5); };
    const auto down = [&] { return noise.Between(-5, image.Height() + 5); };
    const PixelRect rect{across(), down(), across(), down()};
    ASSERT_EQ(Differences(image, rect), "")
        << image.Width() << "x" << image.Height() << " at " << rect.left << "," << rect.top
        << " to " << rect.right << "," << rect.bottom;
  }
}

// A block tally holds a byte, so more than 255 blocks must be summed before it wraps.
TEST(ColourCensus, CountsEveryColourAsThePlainForm) {
  RgbImage image(256, 256);
  for (int red = 0; red < 256; ++red) {
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        const RgbImage::Pixel pixel = image.At(x, y);
        pixel[0] = static_cast<std::uint8_t>(red);
        pixel[1] = static_cast<std::uint8_t>(y);
        pixel[2] = static_cast<std::uint8_t>(x);
      }
    }
    ASSERT_EQ(Differences(image, image.Bounds()), "") << "red " << red;
  }
}

}  // namespace
}  // namespace vesparol
