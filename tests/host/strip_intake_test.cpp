/*
 * Feeds 16-bit samples to StripIntake in strips of various sizes and checks what Finish hands
 * back. An intake is built from the scan's geometry, told to reserve its buffers, given strips by
 * AddStrip and then finished once. Without boxes ReserveImage prepares for the full-size image,
 * with SummedBoxes for one already reduced. The reduced image is compared with what ScaleInfo
 * makes of the full one.
 */
#include "host/strip_intake.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "host/scale_info.h"

namespace vesparol {
namespace {

using Samples = std::vector<std::uint16_t>;

StripIntake IntakeFor(int width, int height, int depth) {
  StripIntake intake({.width = width, .height = height, .depth = depth, .dpi = 75});
  intake.ReserveImage();
  return intake;
}

// A gray column whose line y has the level y.
Samples Ramp(int width, int lines) {
  Samples samples;
  // The level sits in the high byte, the one that the intake keeps. The width counts samples, not
  // pixels, and 256 lines are the most before a level no longer fits in 16 bits.
  for (int y = 0; y < lines; ++y) samples.insert(samples.end(), width, y << 8);
  return samples;
}

TEST(StripIntake, KeepsHighBytesAndRepeatsGrayInEachChannel) {
  // The low bytes tell cutting from rounding: rounded, 0x01FF would give 2 and 0x00FF would give
  // 1. The same three samples serve as one colour pixel and then as three gray ones.
  const Samples samples = {0x01FF, 0xFF00, 0x00FF};
  StripIntake colour = IntakeFor(1, 1, 24);
  colour.AddStrip(samples.data(), 1);
  EXPECT_EQ(colour.Finish().value().image, RgbImage(1, 1, {1, 255, 0}));

  StripIntake gray = IntakeFor(3, 1, 8);
  gray.AddStrip(samples.data(), 1);
  EXPECT_EQ(gray.Finish().value().image, RgbImage(3, 1, {1, 1, 1, 255, 255, 255, 0, 0, 0}));
}

TEST(StripIntake, StripSizeNeverChangesTheImageAndExtraLinesAreDropped) {
  // More than either declared height, so 55 or 5 lines are left over.
  constexpr int kSent = 255;
  for (const int depth : {8, 24}) {
    const int lineSamples = 2 * depth / 8;
    const Samples samples = Ramp(lineSamples, kSent);
    for (const int declared : {200, 250}) {
      RgbImage expected(2, declared);
      for (int y = 0; y < declared; ++y) std::ranges::fill(expected.Row(y), y);

      for (const int stripLines : {1, 7, 99, 100, 101, kSent}) {
        StripIntake intake = IntakeFor(2, declared, depth);
        // An empty strip is no error, even without samples, and does not count as the first strip:
        // FirstStripLines below still gives the size of the next one.
        intake.AddStrip(nullptr, 0);
        for (int y = 0; y < kSent; y += stripLines) {
          intake.AddStrip(&samples[y * lineSamples], std::min(stripLines, kSent - y));
        }
        EXPECT_EQ(intake.FirstStripLines(), stripLines);
        EXPECT_EQ(intake.Finish().value().image, expected)
            << depth << " bits, " << declared << " lines in strips of " << stripLines;
      }
    }
  }
}

TEST(StripIntake, TheDebugCopyTakesTheStartOfEachBandUntilItIsFull) {
  const Samples samples = Ramp(4, 250);
  for (const int stripLines : {1, 99, 250}) {
    StripIntake intake = IntakeFor(4, 250, 8);
    intake.ReserveDebugCopy(2, 125);
    for (int y = 0; y < 250; y += stripLines) {
      intake.AddStrip(&samples[y * 4], std::min(stripLines, 250 - y));
    }

    const RgbImage copy = intake.Finish().value().debugCopy.value();
    ASSERT_EQ(copy.Bounds(), (PixelRect{0, 0, 2, 125}));
    EXPECT_EQ(copy.At(0, 2)[0], 1);  // Two of its rows hold one line.
    EXPECT_EQ(copy.At(1, 99)[0], 49);
    EXPECT_EQ(copy.At(0, 100)[0], 100);
    EXPECT_EQ(copy.At(1, 124)[0], 112) << stripLines;
  }
}

// Summed as they come, the lines give what the resampling of the whole scan gives, with any strips
// and with fewer lines than declared.
TEST(StripIntake, LinesSummedIntoBoxesGiveTheResampledScan) {
  // Neither 83 nor 61 is a multiple of the box sides 2, 4, 8 and 16, so a part of a box is left
  // over on the right and at the bottom.
  constexpr int kWidth = 83, kDeclared = 70, kSent = 61;
  std::mt19937 random(5);
  for (const int dpi : {150, 300, 600, 1200}) {
    for (const int depth : {8, 24}) {
      Samples samples(static_cast<std::size_t>(kWidth) * kSent * depth / 8);
      for (std::uint16_t& sample : samples) sample = static_cast<std::uint16_t>(random());
      const ScanGeometry geometry{.width = kWidth, .height = kDeclared, .depth = depth, .dpi = dpi};
      ScaleInfo scale;
      scale.Update(kWidth, kDeclared, dpi);
      const SummedBoxes boxes{.width = scale.Width(), .side = scale.BoxSide()};
      ASSERT_GT(boxes.side, 0) << dpi;

      const auto send = [&](StripIntake& intake, int stripLines) {
        const int lineSamples = kWidth * depth / 8;
        for (int y = 0; y < kSent; y += stripLines) {
          intake.AddStrip(&samples[y * lineSamples], std::min(stripLines, kSent - y));
        }
        return intake.Finish().value();
      };
      StripIntake whole(geometry);
      whole.ReserveImage();
      // The boxes above were laid out for the 70 declared lines, but the expected image is made
      // for the 61 that come. At 1200 dpi that is 3 rows of boxes and not 4, so a box that was
      // begun but not filled must not appear.
      scale.Update(kWidth, kSent, dpi);
      const RgbImage expected = scale.Resample(send(whole, kSent).image);

      for (const int stripLines : {1, 7, kSent}) {
        StripIntake summed(geometry);
        summed.ReserveImage(boxes);
        const ReceivedScan scan = send(summed, stripLines);
        EXPECT_TRUE(scan.isSummed);
        EXPECT_EQ(scan.image, expected) << dpi << " dpi, " << depth << " bits, " << stripLines;
      }
    }
  }
}

TEST(StripIntake, ABadStripSpoilsTheScanButLinesAreStillCounted) {
  const Samples samples = Ramp(1, 10);
  const struct {
    const std::uint16_t* samples;
    // Lines without samples still count, 3 + 10 = 13, while a negative number adds nothing.
    int lines, counted;
  } badStrips[] = {{nullptr, 3, 13}, {samples.data(), -3, 10}};
  for (const auto& bad : badStrips) {
    StripIntake intake = IntakeFor(1, 50, 8);
    intake.AddStrip(bad.samples, bad.lines);
    // A good strip afterwards must not clear the failure.
    intake.AddStrip(samples.data(), 10);
    EXPECT_EQ(intake.LinesReceived(), bad.counted);
    EXPECT_FALSE(intake.Finish());
  }
}

// Summed into boxes, a scan is never held whole, yet the same scans are refused.
TEST(StripIntake, RefusesBuffersOfMoreThan31Bits) {
  // The limit is 2,147,483,647 bytes. The first image alone would take only 10,737,420, so it is
  // its band of 200 lines that goes over. In the second, one line fewer would take 2,147,483,646
  // bytes and fit.
  const struct {
    int width, height;
  } tooLarge[] = {
      {3'579'140, 1},    // A band of 2,147,484,000 bytes.
      {1, 715'827'883},  // An image of 2,147,483,649 bytes.
      {65'536, 65'536},  // 0 bytes, in 32-bit arithmetic.
  };
  for (const auto& [width, height] : tooLarge) {
    for (const bool summed : {false, true}) {
      StripIntake intake({.width = width, .height = height, .depth = 24, .dpi = 150});
      // At 150 dpi a box has a side of 2. Half of width 1 is 0, hence the least width of 1.
      intake.ReserveImage(summed ? std::optional(SummedBoxes{std::max(width / 2, 1), 2})
                                 : std::nullopt);
      // No strip is sent; a reservation that was refused shows in Finish.
      EXPECT_FALSE(intake.Finish()) << width << " x " << height << (summed ? ", summed" : "");
    }
  }
}

TEST(StripIntake, HandsTheImageOverOnce) {
  StripIntake intake = IntakeFor(1, 1, 8);
  // A scan without a single line still finishes. The caller must keep this result, as the second
  // call has nothing to give.
  EXPECT_TRUE(intake.Finish());
  EXPECT_FALSE(intake.Finish());
}

}  // namespace
}  // namespace vesparol
