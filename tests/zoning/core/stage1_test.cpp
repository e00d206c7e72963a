#include "zoning/core/stage1.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "zoning/core/image_input.h"

namespace vesparol::zoning {
namespace {

using testing::ElementsAre;

// Every column x of gray x: a flat histogram of 100 pixels a bin.
ZoningState GrayRamp(int dpi) {
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 256; ++x) bytes.insert(bytes.end(), 3, static_cast<std::uint8_t>(x));
  }
  ZoningState state;
  EXPECT_EQ(SetImage(state, dpi, {256, 100}, bytes), ZS_OK);
  return state;
}

TEST(Stage1, ARampIsCutIntoLevelsAndCells) {
  ZoningState state = GrayRamp(75);
  ASSERT_EQ(RunStage1(state), ZS_OK);

  // The valleys of a flat histogram lie at the start of each search window, and the two darkest
  // bands always merge.
  EXPECT_EQ(state.m_levelCount, kLevelCount);
  EXPECT_THAT(state.m_levelThresholds, ElementsAre(43, 43, 71, 100, 128, 156, 185, 213));
  // Each pixel gets the code of the first threshold above it.
  const auto code = [&](int gray) { return state.m_levelMap.At(gray, 50); };
  EXPECT_EQ(code(0), 0xFF);
  EXPECT_EQ(code(42), 0xFF);
  EXPECT_EQ(code(43), 0x3F);
  EXPECT_EQ(code(71), 0x1F);
  EXPECT_EQ(code(212), 0x01);
  EXPECT_EQ(code(213), 0);
  EXPECT_EQ(code(255), 0);

  // Cells of 5 pixels at 75 dpi: nodes every 5 pixels up to the last column and row.
  EXPECT_EQ(state.m_grid.m_cellWidth, 5);
  EXPECT_EQ(state.m_grid.m_gridWidth, 52);
  EXPECT_EQ(state.m_grid.m_gridHeight, 20);
  EXPECT_EQ(state.m_grid.m_lastCellWidth, 0);
  EXPECT_EQ(state.m_grid.m_lastCellHeight, 4);
  EXPECT_EQ(state.m_cellPlaneCount, kLevelCount);
  EXPECT_EQ(std::ssize(state.m_cellFlags), kLevelCount * 52 * 20);
}

TEST(Stage1, NothingIsBuiltWithoutResolutionOrPixels) {
  ZoningState noResolution = GrayRamp(0);
  ZoningState noPixels;
  ASSERT_EQ(SetImage(noPixels, 75, {0, 0}, {}), ZS_OK);
  for (ZoningState* state : {&noResolution, &noPixels}) {
    ASSERT_EQ(RunStage1(*state), ZS_OK);
    EXPECT_EQ(state->m_levelCount, 0);
    EXPECT_TRUE(state->m_levelThresholds.empty());
    EXPECT_TRUE(state->m_levelMap.IsEmpty());
    EXPECT_TRUE(state->m_grid.IsEmpty());
  }
}

}  // namespace
}  // namespace vesparol::zoning
