#include "control/image_levels.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/noise.h"

namespace vesparol {
namespace {

RgbImage RandomImage(test::Noise& noise, int width, int height) {
  RgbImage image(width, height);
  for (std::uint8_t& sample : image.Samples())
    sample = static_cast<std::uint8_t>(noise.Between(0, 255));
  return image;
}

void ExpectSameLevels(const RunningStats& found, const Histogram& whole) {
  EXPECT_EQ(found.Count(), whole.Total());
  EXPECT_EQ(found.Mean(), whole.Mean());
  EXPECT_EQ(found.StdDev(), whole.StdDev());
}

// Boxes inside, across the edges, wholly outside, empty and of the whole image, on images whose
// rows are too short for the wide reads and long enough for them.
TEST(ImageLevels, KeptLevelsOfABoxAndThePixelsAroundItAreThoseOfTheWholeImage) {
  test::Noise noise(3);
  for (int trial = 0; trial < 300; ++trial) {
    const RgbImage image = RandomImage(noise, noise.Between(1, 40), noise.Between(1, 30));
    const int left = noise.Between(-10, image.Width() + 10);
    const int top = noise.Between(-10, image.Height() + 10);
    const PixelRect box{left, top, left + noise.Between(-5, 50), top + noise.Between(-5, 40)};
    BoxLevels kept{box, Histogram()};
    kept.levels.AddRect(image, box);

    Histogram whole;
    whole.AddImage(image);
    SCOPED_TRACE(testing::Message()
                 << image.Width() << " x " << image.Height() << ", box " << box.left << " "
                 << box.top << " " << box.right << " " << box.bottom);
    ExpectSameLevels(LevelStatsOfImage(image, kept), whole);
  }
}

TEST(ImageLevels, WithoutKeptLevelsEveryPixelIsCounted) {
  test::Noise noise(4);
  const RgbImage image = RandomImage(noise, 17, 9);
  Histogram whole;
  whole.AddImage(image);
  ExpectSameLevels(LevelStatsOfImage(image, std::nullopt), whole);
  EXPECT_EQ(LevelStatsOfImage(image, std::nullopt).Count(), 17 * 9);
}

}  // namespace
}  // namespace vesparol
