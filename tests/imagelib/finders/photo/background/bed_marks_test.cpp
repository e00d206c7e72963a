/*
 * Holds the bulk routines for hues and gray levels to plain loops that handle one pixel at a time.
 * Each test draws input from noise with its own seed, works out the expected result in the obvious
 * way and asks for exact equality. The lengths lie on and around multiples of 16, so that whole
 * blocks, a remainder, a remainder alone and no input at all are covered.
 */
#include "imagelib/finders/photo/background/bed_marks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "imagelib/finders/photo/background/border_frame.h"
#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

// Lengths with and without a short block at the end.
constexpr std::array kLengths{0, 1, 15, 16, 17, 47, 1000, 4099};

// Hues in runs, most of them 0 as on a pale bed, so that whole blocks and mixed ones both occur.
std::vector<Hue> RandomHues(test::Noise& noise, int length) {
  std::vector<Hue> hues;
  while (std::ssize(hues) < length) {
    const bool isPale = noise.Chance(70);
    // The second condition cuts the last run short, so exactly length hues come back, and none for
    // a length of 0.
    for (int run = noise.Between(1, 40); run > 0 && std::ssize(hues) < length; --run) {
      hues.push_back(static_cast<Hue>(isPale ? 0 : noise.Between(0, kHueCount - 1)));
    }
  }
  return hues;
}

std::vector<std::uint8_t> RandomBytes(test::Noise& noise, int length, int high) {
  std::vector<std::uint8_t> bytes(length);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(noise.Between(0, high));
  return bytes;
}

TEST(BedMarks, HuesAreCountedAsOneByOne) {
  test::Noise noise(10);
  for (const int length : kLengths) {
    for (int trial = 0; trial < 20; ++trial) {
      const std::vector<Hue> hues = RandomHues(noise, length);
      // Both tallies start at the trial number instead of 0, because CountHues has to add to the
      // counts it is given. One that cleared them first would fail from trial 1 on.
      std::vector<int> expected(kHueCount, trial);
      for (const Hue hue : hues) ++expected[hue];

      std::vector<int> counts(kHueCount, trial);
      CountHues(hues, counts);
      ASSERT_EQ(counts, expected) << "length " << length << ", trial " << trial;
    }
  }
}

TEST(BedMarks, TheFrameHuesAreCountedAsPixelByPixel) {
  test::Noise noise(13);
  // Frames that leave a middle and ones that cover the image, bands of no width, and an image
  // that is one band.
  const struct {
    Size image;
    Resolution dpi;
  } cases[] = {{{0, 0}, {75, 75}},     {{1, 1}, {75, 75}},    {{1, 40}, {2, 1}},
               {{40, 1}, {1, 2}},      {{17, 9}, {0, 3}},     {{33, 31}, {4, 7}},
               {{200, 130}, {75, 75}}, {{203, 61}, {50, 25}}, {{300, 300}, {75, 150}}};
  for (const auto& [image, dpi] : cases) {
    for (int trial = 0; trial < 5; ++trial) {
      const std::vector<Hue> hues = RandomHues(noise, image.width * image.height);
      // There is one bin more than there are hues, and it has to stay 0 in both histograms. The
      // index y * width + x fixes the row by row layout that CountFrameHues must assume.
      const std::vector<int> expected = BuildValueFrameHistogram(
          image, dpi, kHueCount + 1, [&](int x, int y) { return hues[y * image.width + x]; });
      ASSERT_EQ(CountFrameHues(hues, image, dpi, kHueCount + 1), expected)
          << image.width << " by " << image.height << " at " << dpi.x << " by " << dpi.y;
    }
  }
}

TEST(BedMarks, HuesTakeTheirLabelsAsOneByOne) {
  test::Noise noise(11);
  for (const int length : kLengths) {
    for (int trial = 0; trial < 20; ++trial) {
      std::array<Label, kHueCount> labels{};
      for (Label& label : labels) label = static_cast<Label>(noise.Between(0, 3));
      const std::vector<Hue> hues = RandomHues(noise, length);
      std::vector<Label> expected;
      for (const Hue hue : hues) expected.push_back(labels[hue]);

      // The output has its full length beforehand. A pixel that LabelHues passed over would keep
      // kLabelMark and differ from the expected label, unless that happened to be the same.
      std::vector<Label> labelled(length, kLabelMark);
      LabelHues(hues, labels, labelled);
      ASSERT_EQ(labelled, expected) << "length " << length << ", trial " << trial;
    }
  }
}

TEST(BedMarks, GraysAreJudgedAsByATableOfEveryLevel) {
  test::Noise noise(12);
  // Ends beyond either side of a byte's levels, and reversed ones, leave no level as bed.
  const std::array ends{-300, -9, -1, 0, 1, 100, 101, 254, 255, 256, 263, 600};
  for (const int length : kLengths) {
    for (const int darkest : ends) {
      for (const int lightest : ends) {
        // Levels from darkest to lightest, both included, keep label 0. Ends of -9 and 0 leave
        // only level 0 as bed, and 101 and 100 leave none.
        std::array<Label, kLevelCount> byGray{};
        for (int gray = 0; gray < kLevelCount; ++gray) {
          if (gray < darkest || gray > lightest) byGray[gray] = kLabelForeground;
        }
        const std::vector<std::uint8_t> gray = RandomBytes(noise, length, 255);
        std::vector<Label> marked = RandomBytes(noise, length, 3);
        std::vector<Label> expected;
        for (int i = 0; i < length; ++i) {
          // Gray can only take foreground away from pixels that had it; a pixel with another label
          // becomes foreground whatever its level. This must be worked out before the call below,
          // which overwrites marked.
          expected.push_back(marked[i] == kLabelForeground ? byGray[gray[i]] : kLabelForeground);
        }

        MarkGraysUnlikeBed(marked, gray, {darkest, lightest});
        ASSERT_EQ(marked, expected)
            << "length " << length << ", grays " << darkest << " to " << lightest;
      }
    }
  }
}

}  // namespace
}  // namespace vesparol::imagelib
