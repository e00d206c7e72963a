/*
 * Checks the coding of gray values as darkness levels. LevelCode turns a level number into a bit
 * mask, QuantizePlane applies these masks pixel by pixel using a list of thresholds, and
 * BuildLevelMaps does so for the gray plane and thresholds kept in a state.
 */
#include "zoning/core/level_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vesparol::zoning {
namespace {

using ::testing::ElementsAre;

ByteMap RowOf(const std::vector<std::uint8_t>& values) {
  ByteMap map({static_cast<int>(values.size()), 1});
  for (int x = 0; x < map.Width(); ++x) map.At(x, 0) = values[x];
  return map;
}

TEST(LevelCode, IsAThermometerFromTheDarkestLevel) {
  // Level n is 0xFF shifted right by n - 1, so level 3 gives 0x3F. Level 0, a level above the
  // count and a count above the 8 bits of a code give 0.
  EXPECT_EQ(LevelCode(1, 8), 0xFF);
  EXPECT_EQ(LevelCode(3, 8), 0x3F);
  EXPECT_EQ(LevelCode(8, 8), 0x01);
  EXPECT_EQ(LevelCode(0, 8), 0);
  EXPECT_EQ(LevelCode(9, 8), 0);
  EXPECT_EQ(LevelCode(3, 2), 0);
  EXPECT_EQ(LevelCode(3, 9), 0);
}

// A value takes the code of the first threshold it lies below: 20 is not below the first two,
// both 20, but below 60.
TEST(LevelMap, CodesEachPixelByTheFirstThresholdAboveIt) {
  const std::vector<std::uint8_t> thresholds{20, 20, 60, 90, 120, 150, 180, 210};
  EXPECT_EQ(QuantizePlane(RowOf({0, 19, 20, 59, 60, 209, 210, 255}), thresholds),
            RowOf({0xFF, 0xFF, 0x3F, 0x3F, 0x1F, 0x01, 0, 0}));
  EXPECT_EQ(QuantizePlane(RowOf({0, 100}), std::vector<std::uint8_t>{50}), RowOf({0xFF, 0}));
  EXPECT_EQ(QuantizePlane(RowOf({0, 100}), {}), RowOf({0, 0}));
}

TEST(LevelMap, IsBuiltFromTheGrayPlaneOfAnImage) {
  ZoningState state;
  state.m_gray = RowOf({10, 50});
  state.m_levelCount = 2;
  state.m_levelThresholds = {20, 40};
  BuildLevelMaps(state);
  // With the default bit depth the state counts as having no image, so the filled gray plane is
  // ignored until the depth is set.
  EXPECT_TRUE(state.m_levelMap.IsEmpty());
  state.m_bitsPerPixel = 24;
  BuildLevelMaps(state);
  EXPECT_EQ(state.m_levelMap, RowOf({0xFF, 0}));
}

}  // namespace
}  // namespace vesparol::zoning
