#include "control/plausibility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "services/bitmap_iterator.h"

namespace vesparol {
namespace {

using zoning::RegionClass;

TEST(Plausibility, ABoxNeedsItsSidesItsAreaAndAModerateShape) {
  struct Case {
    int width, height, dpi;
    bool invalid;
  };
  // 0.14 square inch is 787.5 pixels at 75 dpi.
  for (const Case& c : {Case{9, 150, 75, true}, Case{10, 150, 75, false},  //
                        Case{28, 28, 75, true}, Case{28, 29, 75, false},   //
                        Case{10, 200, 75, false}, Case{10, 201, 75, true}, Case{7, 100, 50, false},
                        Case{6, 100, 50, true},  //
                        Case{0, 0, 1, true}, Case{-50, -50, 75, true}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.dpi);
    EXPECT_EQ(IsInvalidRegion({3, 5, 3 + c.width, 5 + c.height}, c.dpi, 0.14), c.invalid);
    EXPECT_EQ(IsInvalidRegion({3, 5, 3 + c.height, 5 + c.width}, c.dpi, 0.14), c.invalid);
  }
}

// Rows of these levels in turn, inside a black frame that the zone leaves out.
bool IsBlank(const std::vector<int>& levels, RegionClass type) {
  RgbImage image(22, 62);
  for (int y = 1; y <= 60; ++y) {
    for (int x = 1; x <= 20; ++x) {
      for (auto& sample : image.At(x, y)) sample = levels[y % levels.size()];
    }
  }
  return IsBlankZone(image, {1, 1, 21, 61}, type);
}

TEST(Plausibility, EachTypeOfZoneNeedsItsOwnAmountOfVariation) {
  struct Case {
    std::vector<int> levels;
    bool text, photo, drawing, other;  // Blank as that type.
  };
  // Two levels have an entropy of 0.69, four of 1.39 and five of 1.61.
  const std::vector<Case> cases = {
      {{200}, true, true, true, true},
      {{200, 228}, true, true, true, true},                    // Deviation 14.
      {{200, 236}, false, true, true, true},                   // 18.
      {{60, 120, 180, 240}, false, false, true, true},         // 67.
      {{200, 203, 206, 209, 212}, true, true, true, true},     // 4.2.
      {{200, 204, 208, 212, 216}, true, true, true, false},    // 5.7.
      {{100, 116, 132, 148, 164}, false, true, true, false},   // 22.6.
      {{100, 119, 138, 157, 176}, false, false, false, false}  // 26.9.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.levels));
    EXPECT_EQ(IsBlank(c.levels, RegionClass::TEXT), c.text);
    EXPECT_EQ(IsBlank(c.levels, RegionClass::PHOTO), c.photo);
    EXPECT_EQ(IsBlank(c.levels, RegionClass::DRAWING), c.drawing);
    EXPECT_EQ(IsBlank(c.levels, RegionClass::TABLE), c.other);
  }
}

// Four pixels each side of a middle level and one on it: the deviation is exactly the distance.
// The zone runs past the image's right edge, and its first four pixels are read at once.
TEST(Plausibility, AZoneWhoseDeviationIsTheLimitHasContent) {
  const struct {
    int middle, distance;
    RegionClass type;
    bool blank;
  } cases[] = {
      {116, 16, RegionClass::TEXT, false},
      {140, 15, RegionClass::TEXT, true},
      {125, 25, RegionClass::PHOTO, false},
      {130, 24, RegionClass::PHOTO, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.middle << " +- " << c.distance);
    RgbImage image(10, 1);
    for (int x = 1; x < 10; ++x) {
      const int level = x == 5 ? c.middle : x < 5 ? c.middle - c.distance : c.middle + c.distance;
      for (auto& sample : image.At(x, 0)) sample = static_cast<std::uint8_t>(level);
    }
    const PixelRect zone{1, 0, 14, 3};
    ASSERT_EQ(HistogramOfRect(image, zone).StdDev(), c.distance);
    EXPECT_EQ(IsBlankZone(image, zone, c.type), c.blank);
    EXPECT_EQ(IsBlankZone(HistogramOfRect(image, zone), zone, c.type), c.blank);
  }
}

}  // namespace
}  // namespace vesparol
