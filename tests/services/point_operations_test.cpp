/*
 * Checks the operations on single samples (luma, level tables, brightness, contrast) and those on
 * rectangles of an image. Brightened and Stretched take their samples by value, so an operation
 * that works in place can be compared in one expression. LookedUp is the reference against which
 * MapLevels and ChainedLevels are measured.
 */
#include "services/point_operations.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace vesparol {
namespace {

using Samples = std::vector<std::uint8_t>;

Samples Brightened(Samples samples, int offset) {
  BrightenImage(samples, offset);
  return samples;
}

Samples Stretched(Samples samples, LevelRange input, LevelRange output) {
  StretchContrast(samples, input, output);
  return samples;
}

// The weights of gray 128 add up to a hair under 128. Thresholds elsewhere see that, so a build
// that rounds differently must fail here.
TEST(Luma, TruncatesTheWeightedSum) {
  const RgbImage image(5, 1, {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 128, 128, 128});
  // Red, green and blue alone give 76 + 149 + 29 = 254, one less than white, because each sum
  // loses its fraction.
  const int expected[] = {255, 76, 149, 29, 127};
  for (int x = 0; x < image.Width(); ++x) EXPECT_EQ(Luma(image.At(x, 0)), expected[x]);
}

// The plain form of MapLevels.
Samples LookedUp(Samples samples, const LevelTable& table) {
  for (std::uint8_t& sample : samples) sample = table[sample];
  return samples;
}

// Long images are mapped two samples at a time, short ones one at a time; both must look up every
// level, at every place of a pair and in the samples left over.
TEST(MapLevels, GivesEachSampleItsLevelFromTheTable) {
  std::mt19937 random(7);
  // Besides the empty and tiny images, the sizes lie around multiples of 2^18 = 262144. The odd
  // ones leave a sample over after the pairs.
  for (const std::size_t size : {0, 1, 5, 4096, (1 << 18) - 1, (1 << 18) + 3, 3 * (1 << 18) + 2}) {
    LevelTable table{};
    for (std::uint8_t& level : table) level = static_cast<std::uint8_t>(random());
    Samples samples(size);
    for (std::size_t i = 0; i < size; ++i) {
      // The first 512 samples run 0, 0, 1, 1 up to 255, 255, so a long image has every level at
      // both an even and an odd index. Samples 6 and 7, for example, are both 3.
      samples[i] = static_cast<std::uint8_t>(i < 2 * 256 ? i / 2 : random());
    }
    Samples mapped = samples;
    MapLevels(mapped, table);
    EXPECT_EQ(mapped, LookedUp(samples, table)) << size << " samples";
  }
}

TEST(ChainedLevels, LookEachLevelUpInTheFirstTableThenTheSecond) {
  std::mt19937 random(3);
  LevelTable first{};
  LevelTable second{};
  for (std::uint8_t& level : first) level = static_cast<std::uint8_t>(random());
  for (std::uint8_t& level : second) level = static_cast<std::uint8_t>(random());
  // One sample of each level, so the comparison covers the whole chained table.
  Samples every(256);
  for (std::size_t level = 0; level < every.size(); ++level) {
    every[level] = static_cast<std::uint8_t>(level);
  }
  EXPECT_EQ(LookedUp(every, ChainedLevels(first, second)),
            LookedUp(LookedUp(every, first), second));
}

TEST(BrightenImage, StopsAtBlackAndWhite) {
  EXPECT_EQ(Brightened({0, 100, 250}, 15), Samples({15, 115, 255}));
  EXPECT_EQ(Brightened({10, 100, 255}, -20), Samples({0, 80, 235}));
  // 255 + INT_MAX does not fit an int, yet the sample has to stay white.
  EXPECT_EQ(Brightened({0, 255}, INT_MAX), Samples({255, 255}));
}

TEST(StretchContrast, TruncatesAndClampsToTheOutputRange) {
  // 115 * 255 / 230 = 127.5 is cut to 127, and 231, beyond the input range, stays at 255.
  EXPECT_EQ(Stretched({0, 115, 230, 231}, {0, 230}, {0, 255}), Samples({0, 127, 255, 255}));
  // 103 becomes 10 + 3 * 50 / 100 = 11.5, cut to 11. Levels outside 100 to 200 take the nearer end
  // of the output range.
  EXPECT_EQ(Stretched({0, 100, 103, 200, 255}, {100, 200}, {10, 60}),
            Samples({10, 10, 11, 60, 60}));
  // The width of this input range exceeds an int. Both 0 and 255 lie just past its middle, hence
  // 127.
  EXPECT_EQ(Stretched({0, 255}, {INT_MIN, INT_MAX}, {0, 255}), Samples({127, 127}));
}

TEST(StretchContrast, LeavesTheImageAloneWithoutAnInputRange) {
  // A range of no width would mean dividing by zero. An inverted one is treated the same way.
  EXPECT_EQ(Stretched({0, 7, 255}, {0, 0}, {0, 255}), Samples({0, 7, 255}));
  EXPECT_EQ(Stretched({0, 7, 255}, {0, -5}, {0, 255}), Samples({0, 7, 255}));
}

RgbImage NumberedImage() {
  // The second row repeats the first with 10 added, so a wrong row or column shows in the numbers.
  return RgbImage(3, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19});
}

TEST(RectOperations, TakeThePartInsideTheImage) {
  RgbImage image = NumberedImage();
  EXPECT_EQ(CopyRect24(image, {1, 0, 2, 2}), RgbImage(1, 2, {4, 5, 6, 14, 15, 16}));
  EXPECT_EQ(CopyRect24(image, {1, 1, 9, 9}), RgbImage(2, 1, {14, 15, 16, 17, 18, 19}));
  // The right and bottom sides are exclusive. This rect covers the whole image although its width
  // does not fit an int.
  EXPECT_EQ(CopyRect24(image, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}), image);

  FillRect24(image, {-4, 1, 2, 9}, 0);
  EXPECT_EQ(image, RgbImage(3, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0, 17, 18, 19}));
}

TEST(RectOperations, DoNothingWithAnInvertedOrOutlyingRect) {
  // In turn: left beyond right, top beyond bottom, wholly to the right of the image, wholly above
  // it.
  for (const PixelRect rect : {PixelRect{2, 0, 1, 2}, {0, 2, 3, 0}, {5, 0, 7, 2}, {0, -3, 3, -1}}) {
    RgbImage image = NumberedImage();
    EXPECT_TRUE(CopyRect24(image, rect).IsEmpty());
    FillRect24(image, rect, 0);
    EXPECT_EQ(image, NumberedImage());
  }
}

}  // namespace
}  // namespace vesparol
