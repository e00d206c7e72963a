/*
 * Places one or two coloured pixels in a black lid and checks which image pixels PaintLidMatches
 * then turns into the lid colour. The black around them is further than the tolerance from the
 * levels tested, so only the placed pixels can match.
 */
#include "control/prepare/lid_matching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "regiontoolkit/geometry.h"
#include "services/point_operations.h"

namespace vesparol {
namespace {

using Levels = std::array<std::uint8_t, 3>;

constexpr int kTolerance = 28;
constexpr std::uint8_t kLidColour = 250;

RgbImage BlackWith(Point place, Levels pixel) {
  RgbImage image(120, 110);
  std::ranges::copy(pixel, image.At(place.x, place.y).begin());
  return image;
}

bool IsPainted(Point place, Levels pixel, const RgbImage& lid) {
  RgbImage image = BlackWith(place, pixel);
  PaintLidMatches(image, lid, kTolerance, kLidColour);
  return image.At(place.x, place.y)[0] == kLidColour;
}

TEST(LidMatching, OneLidPixelMustBeAlikeInAllChannels) {
  RgbImage lid = BlackWith({50, 50}, {100, 150, 200});
  std::ranges::copy(Levels{200, 150, 100}, lid.At(51, 50).begin());

  EXPECT_TRUE(IsPainted({52, 52}, {72, 178, 228}, lid));
  // The first three have one channel that is 29 away, one past the tolerance. The last finds its
  // red and green in one lid pixel and its blue in the other, which does not count as a match.
  for (const Levels pixel : {Levels{71, 150, 200}, Levels{100, 179, 200}, Levels{100, 150, 171},
                             Levels{100, 150, 100}}) {
    EXPECT_FALSE(IsPainted({52, 52}, pixel, lid)) << testing::PrintToString(pixel);
  }
}

TEST(LidMatching, ALidPixelReachesNineColumnsAndSixRowsExceptIntoTheBorder) {
  // The rectangles exclude their right and bottom ends, so a speck at column 47 reaches 38 to 56.
  // The outer 10 columns and 9 rows are compared only with the lid pixel at their own place, as
  // the speck at 0, 0 shows.
  const struct {
    Point speck;
    PixelRect reached;
  } cases[] = {
      {{47, 47}, {38, 41, 57, 54}},    {{48, 48}, {39, 42, 58, 55}}, {{12, 12}, {10, 9, 22, 19}},
      {{107, 99}, {98, 93, 110, 101}}, {{0, 0}, {0, 0, 1, 1}},
  };
  for (const auto& [speck, reached] : cases) {
    RgbImage image(120, 110, 128);
    RgbImage expected = image;
    FillRect24(expected, reached, kLidColour);

    PaintLidMatches(image, BlackWith(speck, {100, 100, 100}), kTolerance, kLidColour);
    EXPECT_EQ(image, expected) << speck.x << ", " << speck.y;
  }
}

}  // namespace
}  // namespace vesparol
