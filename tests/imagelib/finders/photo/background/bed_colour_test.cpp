#include "imagelib/finders/photo/background/bed_colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "imagelib/finders/photo/background/border_frame.h"
#include "imagelib/finders/photo/background/hue_map.h"
#include "support/drawn_map.h"
#include "support/library_context.h"
#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

using test::Colour;
using test::Gray;
using test::Scene;

std::vector<Hue> HuesOf(const std::vector<Colour>& colours) {
  std::array<ByteMap, 3> planes;
  planes.fill(ByteMap({static_cast<int>(colours.size()), 1}));
  for (int x = 0; x < planes[0].Width(); ++x) {
    planes[0].At(x, 0) = colours[x].red;
    planes[1].At(x, 0) = colours[x].green;
    planes[2].At(x, 0) = colours[x].blue;
  }
  return BuildHueMap(planes);
}

int PlainHue(int red, int green, int blue) {
  const auto sum = static_cast<float>(red + green + blue);
  const auto least = static_cast<float>(std::min({red, green, blue}));
  if (sum == 0 || 1 - 3 * least / sum < 0.2F) return 0;
  const double degrees =
      std::atan2(std::sqrt(3.0) * (green - blue), 2 * red - green - blue) * 180 / std::numbers::pi;
  return std::min(RoundHalfAway(degrees < 0 ? degrees + 360 : degrees), 359);
}

TEST(BedColour, HuesGoRoundTheCircleAndPaleColoursHaveNone) {
  // Pure blue first: its differences, both -255, are the lowest pair there is.
  EXPECT_EQ(HuesOf({{0, 0, 255}, {255, 255, 0}, {0, 255, 0}, {0, 9, 9}, {50, 0, 100}, {255, 0, 1}}),
            (std::vector<Hue>{240, 60, 120, 180, 270, 359}));
  EXPECT_EQ(HuesOf({Gray(0), Gray(200), {80, 80, 140}, {80, 80, 141}}),
            (std::vector<Hue>{0, 0, 0, 240}));
}

TEST(BedColour, TheFastHuesAreThePlainOnes) {
  test::Noise noise(2);
  const auto level = [&] { return static_cast<std::uint8_t>(noise.Between(0, 255)); };
  std::vector<Colour> colours;
  std::vector<Hue> expected;
  // Not a whole number of sixteens, so that the last few are judged one by one.
  for (int i = 0; i < 100007; ++i) {
    const Colour colour = colours.emplace_back(Colour{level(), level(), level()});
    expected.push_back(static_cast<Hue>(PlainHue(colour.red, colour.green, colour.blue)));
  }
  EXPECT_EQ(HuesOf(colours), expected);
}

TEST(BedColour, AColoursHueDoesNotDependOnTheColoursBeforeIt) {
  // Each pair of differences of red and green over blue that a coloured pixel can have, through the
  // colour of that pair whose least level is 0, twice over and shuffled, so that pairs whose hues
  // are kept in the same place meet in either order.
  std::vector<Colour> colours;
  for (int redOverBlue = -255; redOverBlue <= 255; ++redOverBlue) {
    for (int greenOverBlue = -255; greenOverBlue <= 255; ++greenOverBlue) {
      const int blue = std::max({0, -redOverBlue, -greenOverBlue});
      const int red = blue + redOverBlue;
      const int green = blue + greenOverBlue;
      if (red > 255 || green > 255 || red + green + blue == 0) continue;
      const Colour colour{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                          static_cast<std::uint8_t>(blue)};
      colours.insert(colours.end(), 2, colour);
    }
  }
  test::Noise noise(3);
  for (int i = std::ssize(colours) - 1; i > 0; --i) {
    std::swap(colours[i], colours[noise.Between(0, i)]);
  }
  std::vector<Hue> expected;
  for (const Colour colour : colours) {
    expected.push_back(static_cast<Hue>(PlainHue(colour.red, colour.green, colour.blue)));
  }
  EXPECT_EQ(HuesOf(colours), expected);
}

TEST(BedColour, TheFrameSparesTheRimAndCountsCornersTwice) {
  EXPECT_EQ(FrameDepths(638, 75), (Range{4, 112}));
  EXPECT_EQ(FrameDepths(112, 75), (Range{4, 28}));
  EXPECT_EQ(FrameDepths(19, 75), (Range{0, 4}));

  // One pixel deep across and three down; the bins are the columns.
  EXPECT_EQ(BuildValueFrameHistogram({4, 10}, {1, 2}, 4, [](int x, int) { return x; }),
            (std::vector{16, 6, 6, 16}));
}

TEST(BedColour, ATallLightPeakBeatsAHeavierDarkOne) {
  // At 75 dpi all but the rim of this image is frame.
  const auto findsBedAt = [](int bedLevel, int bedColumns) {
    ByteMap gray({200, 200});
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        gray.At(x, y) = static_cast<std::uint8_t>(x < bedColumns ? bedLevel : 60 + y % 40);
      }
    }
    const Range peak = FindBedPeak(gray, {75, 75});
    return peak.start <= bedLevel && bedLevel < peak.end;
  };
  EXPECT_TRUE(findsBedAt(240, 80));
  EXPECT_FALSE(findsBedAt(240, 40));
}

TEST(BedColour, BedHasBothTheGrayAndTheHueButForSmallPatches) {
  // A red bed just short of the full circle. All these colours have gray level 120.
  Scene scene(400, 400, {200, 75, 85});
  scene.Fill({120, 120, 140, 140}, {200, 85, 75}).Fill({160, 120, 180, 140}, {75, 200, 85});
  scene.Fill({220, 120, 235, 140}, {75, 200, 85});
  scene.Fill({120, 200, 140, 220}, {220, 95, 105}).Fill({160, 200, 180, 220}, {221, 96, 106});
  const LabelMap map = MarkUnlikeBed(test::Load(scene), GraysAround({110, 132}));

  EXPECT_EQ(map.At(10, 10), kLabelBackground);
  EXPECT_EQ(map.At(130, 130), kLabelBackground) << "a red on the other side of 0";
  EXPECT_EQ(map.At(170, 130), kLabelForeground) << "green";
  EXPECT_EQ(map.At(225, 130), kLabelBackground) << "a fifth of an inch of green";
  EXPECT_EQ(map.At(130, 210), kLabelBackground) << "level 140";
  EXPECT_EQ(map.At(170, 210), kLabelForeground) << "level 141";
}

}  // namespace
}  // namespace vesparol::imagelib
