#include "zoning/blobs/extract_blobs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "regiontoolkit/map_rects.h"
#include "zoning/core/image_input.h"
#include "zoning/core/stage1.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

constexpr int kDpi = 75;  // Cells of 5 pixels, nodes every fifth pixel.
constexpr std::uint8_t kWhite = 255;
constexpr std::uint8_t kTint = 200;  // A pale gray that gets the palest level, 8.

// A gray page with patches on it, through the first stage.
ZoningState Page(Size size, std::uint8_t paper, const std::vector<Patch>& patches = {},
                 int dpi = kDpi) {
  const std::vector<std::uint8_t> rgb = PatchedRgb(size, paper, patches);
  ZoningState state;
  EXPECT_EQ(SetImage(state, dpi, size, rgb), ZS_OK);
  EXPECT_EQ(RunStage1(state), ZS_OK);
  return state;
}

// The level of a pixel from the first stage's code 255 >> (level - 1), 0 for the lightest band.
int LevelAt(const ZoningState& state, int x, int y) {
  const std::uint8_t code = state.m_levelMap.At(x, y);
  return code == 0 ? 0 : kLevelCount + 1 - std::popcount(code);
}

// The level passes alone, as the stage starts them.
void RunLevelPassesOn(ZoningState& state) {
  state.m_labelMap = LabelMap(state.ImageSize(), kLabelForeground);
  RecodeLevelMapToOneHot(state.m_levelMap);
  CellPassMaps maps(state.m_grid, state.ImageSize());
  RunLevelPasses(state, maps);
}

TEST(ExtractBlobs, NothingWithoutPixelsOrCells) {
  ZoningState noPixels = Page({0, 0}, kWhite);
  ZoningState noGrid = Page({100, 100}, kWhite, {}, 20);  // Below 30 dpi there is no grid.
  ZoningState noFirstStage;
  ASSERT_EQ(SetImage(noFirstStage, kDpi, {10, 10}, std::vector<std::uint8_t>(300, kWhite)), ZS_OK);
  for (ZoningState* state : {&noPixels, &noGrid, &noFirstStage}) {
    state->m_blobs.resize(2);
    EXPECT_EQ(ExtractBlobs(*state), ZS_OK);
    EXPECT_TRUE(state->m_blobs.empty());
  }
}

TEST(LevelPasses, OneGrayBandIsOneLevelBlobOverThePage) {
  ZoningState state = Page({100, 100}, 128);  // 20 by 20 nodes.
  const int level = LevelAt(state, 50, 50);
  RunLevelPassesOn(state);
  ASSERT_EQ(state.m_blobs.size(), 1u);
  const BlobRecord& blob = state.m_blobs[0];
  EXPECT_EQ(blob.m_box, (Box{0, 100, 0, 100}));
  EXPECT_EQ(blob.m_area, 10000);
  EXPECT_EQ(blob.m_level, level);
  EXPECT_TRUE(blob.m_isLevelBlob);
  EXPECT_TRUE(blob.m_isPhotoBlob);
  EXPECT_FALSE(blob.m_isContainer);
  EXPECT_TRUE(blob.m_runs.IsEmpty());
  EXPECT_EQ(CountForeground(state.m_labelMap), 0);
}

TEST(LevelPasses, AnAreaNeedsFifteenByFifteenCells) {
  // Nodes lie on every fifth pixel: a patch from pixel 20 to pixel 90 spans 15 of them.
  const Box square{20, 91, 20, 91};
  const Box narrow{20, 86, 20, 96};  // 14 by 16 nodes.
  {
    ZoningState state = Page({150, 150}, kWhite, {{square, kTint}});
    ASSERT_EQ(LevelAt(state, 50, 50), 8);
    RunLevelPassesOn(state);
    ASSERT_EQ(state.m_blobs.size(), 2u);
    EXPECT_EQ(state.m_blobs[0].m_level, 0);
    EXPECT_EQ(state.m_blobs[0].m_box, (Box{0, 150, 0, 150}));
    EXPECT_EQ(state.m_blobs[1].m_level, 8);
    EXPECT_EQ(state.m_blobs[1].m_box, square);
    EXPECT_EQ(state.m_blobs[1].m_area, square.Area());
    EXPECT_EQ(CountForeground(state.m_labelMap), 0);
  }
  {
    ZoningState state = Page({150, 150}, kWhite, {{narrow, kTint}});
    RunLevelPassesOn(state);
    ASSERT_EQ(state.m_blobs.size(), 1u);
    EXPECT_EQ(state.m_blobs[0].m_level, 0);
    // The patch stays content for the later passes.
    EXPECT_EQ(CountForeground(state.m_labelMap), narrow.Area());
    EXPECT_EQ(CountForegroundInRect(state.m_labelMap, narrow), narrow.Area());
  }
}

TEST(LevelPasses, AreasMeetingAtACornerAreTwoBlobs) {
  const Box upper{20, 91, 20, 91};
  const Box lower{91, 166, 91, 166};
  ZoningState state = Page({200, 200}, kWhite, {{upper, kTint}, {lower, kTint}});
  RunLevelPassesOn(state);
  ASSERT_EQ(state.m_blobs.size(), 3u);
  EXPECT_EQ(state.m_blobs[1].m_box, upper);
  EXPECT_EQ(state.m_blobs[2].m_box, lower);
  EXPECT_EQ(state.m_blobs[1].m_level, state.m_blobs[2].m_level);
}

TEST(LevelPasses, AnAreaInAHoleOfItsOwnLevelMakesNoBlob) {
  // The paper inside the frame lies under the outer paper's cell shape and is used with it. Its
  // pixels were never the outer blob's, so they stay content.
  const Box frame{20, 181, 20, 181};
  const Box inside{30, 171, 30, 171};
  ZoningState state = Page({200, 200}, kWhite, {{frame, 60}, {inside, kWhite}});
  RunLevelPassesOn(state);
  ASSERT_EQ(state.m_blobs.size(), 2u);
  EXPECT_EQ(state.m_blobs[0].m_level, 0);
  EXPECT_EQ(state.m_blobs[1].m_box, frame);
  EXPECT_EQ(CountForegroundInRect(state.m_labelMap, inside), inside.Area());
}

// A region is taken from its first linked cell in raster order. The left square's first is the
// lone top node of a bar on it, linked only downwards, in row 4 after nodes without links; the
// right square's first lies further along the same row, so the left one comes first. The bar
// stands at the last node of the row's first eight, the first of the next eight, and one inside.
TEST(LevelPasses, ARegionStartsAtItsFirstLinkedNodeInTheRow) {
  const Box left{20, 91, 40, 111};
  const Box right{100, 171, 20, 91};
  for (const int node : {7, 8, 13}) {
    const Box bar{5 * node - 1, 5 * node + 2, 20, 40};  // Nodes 4 to 7 of the column.
    ZoningState state = Page({200, 130}, kWhite, {{left, kTint}, {bar, kTint}, {right, kTint}});
    RunLevelPassesOn(state);
    ASSERT_EQ(state.m_blobs.size(), 3u) << "node " << node;
    EXPECT_EQ(state.m_blobs[1].m_box, (Box{20, 91, 20, 111})) << "node " << node;
    EXPECT_EQ(state.m_blobs[2].m_box, right) << "node " << node;
  }
}

TEST(LevelPasses, LevelsComeFromTheLightestBandToTheDarkest) {
  // The darker patch comes first on the page, but its level's pass comes later.
  const Box dark{20, 91, 20, 91};
  const Box pale{120, 191, 20, 91};
  ZoningState state = Page({220, 120}, kWhite, {{dark, 60}, {pale, kTint}});
  const int darkLevel = LevelAt(state, 50, 50);
  ASSERT_EQ(LevelAt(state, 150, 50), 8);
  ASSERT_GE(darkLevel, 1);
  ASSERT_LT(darkLevel, 8);
  RunLevelPassesOn(state);
  ASSERT_EQ(state.m_blobs.size(), 3u);
  EXPECT_EQ(state.m_blobs[0].m_level, 0);
  EXPECT_EQ(state.m_blobs[1].m_level, 8);
  EXPECT_EQ(state.m_blobs[1].m_box, pale);
  EXPECT_EQ(state.m_blobs[2].m_level, darkLevel);
  EXPECT_EQ(state.m_blobs[2].m_box, dark);
}

TEST(LevelMapCodes, ThermometerCodesSurviveTheRoundTrip) {
  ByteMap map({9, 1});
  for (int level = 0; level <= 8; ++level) {
    map.At(level, 0) = level == 0 ? 0 : static_cast<std::uint8_t>(255 >> (level - 1));
  }
  const ByteMap thermometer = map;
  RecodeLevelMapToOneHot(map);
  for (int level = 1; level <= 8; ++level) EXPECT_EQ(map.At(level, 0), 256 >> level);
  EXPECT_EQ(map.At(0, 0), 0);
  RecodeLevelMapToThermometer(map);
  EXPECT_EQ(map, thermometer);
}

TEST(LevelMapCodes, BytesThatAreNoLevelCodeBecomeZeroOnTheWayBack) {
  ByteMap map({4, 1});
  map.At(0, 0) = 3;
  map.At(1, 0) = 0x81;
  map.At(2, 0) = 0xFF;
  map.At(3, 0) = 0x40;
  RecodeLevelMapToThermometer(map);
  EXPECT_EQ(map.At(0, 0), 0);
  EXPECT_EQ(map.At(1, 0), 0);
  EXPECT_EQ(map.At(2, 0), 0);
  EXPECT_EQ(map.At(3, 0), 0x7F);
}

TEST(LevelMapCodes, OtherBytesComeBackAsTheCodesTheyHalveTo) {
  // On the way in a byte is halved, rounding up; a byte that halves to a single bit comes back
  // as that bit's level code, any other as 0.
  const std::uint8_t before[] = {2, 4, 5, 6, 8, 128, 200, 254};
  const std::uint8_t after[] = {1, 3, 0, 0, 7, 127, 0, 0};
  ByteMap map({8, 1});
  for (int x = 0; x < 8; ++x) map.At(x, 0) = before[x];
  RecodeLevelMapToOneHot(map);
  RecodeLevelMapToThermometer(map);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(map.At(x, 0), after[x]) << int{before[x]};
}

// Every byte value, at every place of the eight that are recoded together and in the tail.
TEST(LevelMapCodes, EveryByteIsRecodedByTheRuleForOneByte) {
  ByteMap map({256 + 5, 1});
  for (int x = 0; x < map.Width(); ++x) map.At(x, 0) = static_cast<std::uint8_t>(x * 37 % 256);
  ByteMap oneHot = map;
  RecodeLevelMapToOneHot(oneHot);
  ByteMap thermometer = map;
  RecodeLevelMapToThermometer(thermometer);
  for (int x = 0; x < map.Width(); ++x) {
    const int code = map.At(x, 0);
    const bool singleBit = code != 0 && (code & (code - 1)) == 0;
    EXPECT_EQ(oneHot.At(x, 0), (code + 1) >> 1) << code;
    EXPECT_EQ(thermometer.At(x, 0), singleBit ? 2 * code - 1 : 0) << code;
  }
}

TEST(ExtractBlobs, GivesTheLevelMapBackAndReleasesTheLabelMap) {
  ZoningState state = Page({150, 150}, kWhite, {{{20, 91, 20, 91}, kTint}});
  const ByteMap levels = state.m_levelMap;
  ASSERT_EQ(ExtractBlobs(state), ZS_OK);
  EXPECT_EQ(state.m_levelMap, levels);
  EXPECT_TRUE(state.m_labelMap.IsEmpty());
  EXPECT_FALSE(state.m_blobs.empty());
  EXPECT_LE(state.m_levelBlobCount, std::ssize(state.m_blobs));
  EXPECT_TRUE(state.m_blobs[0].m_isLevelBlob);
}

}  // namespace
}  // namespace vesparol::zoning
