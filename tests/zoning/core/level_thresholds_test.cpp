#include "zoning/core/level_thresholds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "regiontoolkit/label_map.h"

namespace vesparol::zoning {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr Resolution kDpi75{75, 75};  // One square inch is 5625 pixels.

std::vector<int> Fill(std::vector<int> histogram, int start, int end, int count) {
  for (int bin = start; bin < end; ++bin) histogram[bin] = count;
  return histogram;
}

// Every window's first bin is its lowest, and only the two darkest bands merge.
TEST(LevelThresholds, OfAFlatHistogramStartEachWindow) {
  EXPECT_THAT(FillLevelThresholds(std::vector<int>(256, 100), kLevelCount, kDpi75),
              ElementsAre(43, 43, 71, 100, 128, 156, 185, 213));
}

TEST(LevelThresholds, OfAGrayRampAreThoseOfAFlatHistogram) {
  ZoningState state;
  state.m_bitsPerPixel = 8;
  state.m_resolution = kDpi75;
  state.m_gray = ByteMap({256, 100});
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 256; ++x) state.m_gray.At(x, y) = static_cast<std::uint8_t>(x);
  }
  BuildLevelHistograms(state);
  EXPECT_EQ(state.m_levelCount, kLevelCount);
  EXPECT_THAT(state.m_histogram, ElementsAreArray(std::vector<int>(256, 100)));
  EXPECT_THAT(state.m_smoothedHistogram, ElementsAreArray(std::vector<int>(256, 100)));
  EXPECT_THAT(state.m_levelThresholds, ElementsAre(43, 43, 71, 100, 128, 156, 185, 213));
}

TEST(LevelThresholds, AreNotBuiltWithoutAnImage) {
  ZoningState state;
  BuildLevelHistograms(state);
  EXPECT_EQ(state.m_levelCount, 0);
  EXPECT_TRUE(state.m_levelThresholds.empty());
}

// The first window, [14, 43), has its lowest bin at 42. The second, [43, 71), would take 44,
// too close: it starts 16 bins on, at 58, and takes 65; the third then starts at 81 instead of
// 71 and, being flat, keeps its first bin.
TEST(LevelThresholds, StayTheLeastWidthApart) {
  std::vector<int> histogram(256, 100);
  histogram[42] = 10;
  histogram[44] = 5;
  histogram[65] = 7;
  EXPECT_THAT(FillLevelThresholds(histogram, kLevelCount, kDpi75),
              ElementsAre(65, 65, 81, 100, 128, 156, 185, 213));
}

struct AdjustCase {
  std::string name;
  std::vector<int> histogram;
  std::vector<std::uint8_t> thresholds;
  Resolution dpi;
  std::vector<std::uint8_t> expected;
};

// Each answer is worked out by hand from the rules; in all of them the two darkest bands merge.
class AdjustedThresholds : public testing::TestWithParam<AdjustCase> {};

TEST_P(AdjustedThresholds, FollowTheContent) {
  std::vector<std::uint8_t> thresholds = GetParam().thresholds;
  ComputeLevelThresholds(GetParam().histogram, thresholds, 16, GetParam().dpi);
  EXPECT_THAT(thresholds, ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustedThresholds,
    testing::Values(
        // [60, 70) is empty between two bands of density 100: each takes half its width.
        AdjustCase{"EmptyNarrowBandIsShared",
                   Fill(std::vector<int>(256, 100), 60, 70, 0),
                   {20, 40, 60, 70, 100, 130, 160, 200},
                   kDpi75,
                   {40, 40, 65, 65, 100, 130, 160, 200}},
        // [60, 70) goes wholly to its dense darker neighbour; [70, 80), as empty, is not
        // looked at after it.
        AdjustCase{"TheBandAfterADissolvedOneStays",
                   Fill(std::vector<int>(256, 100), 60, 80, 0),
                   {20, 40, 60, 70, 80, 110, 140, 170},
                   kDpi75,
                   {40, 40, 70, 70, 80, 110, 140, 170}},
        // 3000 pixels in [60, 70) are less than a square inch at 75 dpi, but more at 50.
        AdjustCase{"ASparseBandBelowASquareInchDissolves",
                   Fill(std::vector<int>(256, 10000), 60, 70, 300),
                   {20, 40, 60, 70, 100, 130, 160, 200},
                   kDpi75,
                   {40, 40, 65, 65, 100, 130, 160, 200}},
        AdjustCase{"ASparseBandOfASquareInchStays",
                   Fill(std::vector<int>(256, 10000), 60, 70, 300),
                   {20, 40, 60, 70, 100, 130, 160, 200},
                   {50, 50},
                   {40, 40, 60, 70, 100, 130, 160, 200}},
        // [60, 70) is 25 times sparser than its darker neighbour but only twice as sparse as
        // its lighter one, so it stays; at three times as sparse it goes, mostly to the darker
        // side: 60 + 300 / 330 * 10 = 69.
        AdjustCase{"ABandNotThriceSparserThanBothStays",
                   Fill(Fill(std::vector<int>(256, 300), 60, 70, 10), 70, 100, 20),
                   {20, 40, 60, 70, 100, 130, 160, 200},
                   kDpi75,
                   {40, 40, 60, 70, 100, 130, 160, 200}},
        AdjustCase{"ABandThriceSparserThanBothDissolves",
                   Fill(Fill(std::vector<int>(256, 300), 60, 70, 10), 70, 100, 30),
                   {20, 40, 60, 70, 100, 130, 160, 200},
                   kDpi75,
                   {40, 40, 69, 69, 100, 130, 160, 200}},
        // No bin is empty, and bins of at most 2 (1 % of the mean bin, rounded) must number a
        // third of the 256 bins, 85.33, before the window around the mode is grown: 85 do not.
        // With 86 the window, 9 to 30 around the mode's block [10, 30), holds 99 %; the dark
        // band dominates, and over [10, 50] the floor sqrt(1 * 2973) = 55 is first undercut at 30.
        AdjustCase{"EightyFiveNearlyEmptyBinsAreNotAThird",
                   Fill(Fill(std::vector<int>(256, 3), 10, 30, 2973), 30, 115, 1),
                   {30, 50, 80, 110, 140, 170, 200, 230},
                   kDpi75,
                   {50, 50, 80, 110, 140, 170, 200, 230}},
        AdjustCase{"EightySixNearlyEmptyBinsAreAThird",
                   Fill(Fill(std::vector<int>(256, 3), 10, 30, 2973), 30, 116, 1),
                   {30, 50, 80, 110, 140, 170, 200, 230},
                   kDpi75,
                   {30, 50, 80, 110, 140, 170, 200, 230}},
        // Ink only, in [10, 26): compact, and the dark band holds it all. Over [10, 50] the
        // counts reach from 1 (as 0) to 1000, so the floor is sqrt(1000) = 32, first undercut
        // at 22.
        AdjustCase{
            "DarkPageMovesTheDarkThreshold",
            Fill(Fill(Fill(Fill(std::vector<int>(256, 0), 10, 20, 1000), 20, 21, 500), 21, 22, 100),
                 22, 26, 20),
            {30, 50, 80, 110, 140, 170, 200, 230},
            kDpi75,
            {22, 50, 80, 110, 140, 170, 200, 230}},
        // The longest occupied run, [132, 256) of ones, misses the mode at 0, so the mode's
        // window grows. Bin 0 is its left end, and the light side alone takes 1 to 31 to
        // reach 99 % of 18124: 33 bins, within a quarter of the scale. The floor over [0, 50]
        // is sqrt(1 * 10000) = 100, first undercut at 32.
        AdjustCase{
            "WindowAroundAModeAtBinZeroGrowsToTheLight",
            Fill(Fill(Fill(Fill(std::vector<int>(256, 0), 0, 1, 10000), 1, 2, 5000), 2, 32, 100),
                 132, 256, 1),
            {30, 50, 80, 110, 140, 170, 200, 230},
            kDpi75,
            {32, 50, 80, 110, 140, 170, 200, 230}},
        // Paper in [230, 250), ink of mean 44.5 in [40, 50). The split starts at 229, below the
        // paper; the upper 1 % begins at 250, 205 above the ink's peak at 45, so the cut would
        // lie 68 below the paper's mean 240. The ink lies below the split's range [220, 230],
        // and the cut goes halfway into it: (220 + 1 + 229) / 2 = 225.
        AdjustCase{"LightPageMovesTheLightThresholdUnderThePaper",
                   Fill(Fill(std::vector<int>(256, 0), 40, 50, 50), 230, 250, 1000),
                   {30, 50, 80, 110, 140, 170, 200, 220},
                   kDpi75,
                   {50, 50, 80, 110, 140, 170, 200, 225}}),
    [](const testing::TestParamInfo<AdjustCase>& tested) { return tested.param.name; });

TEST(LevelThresholds, TwoLevelsMergeAndOneStaysAsItIs) {
  std::vector<std::uint8_t> thresholds{100, 200};
  ComputeLevelThresholds(std::vector<int>(256, 100), thresholds, 64, kDpi75);
  EXPECT_THAT(thresholds, ElementsAre(200, 200));
  std::vector<std::uint8_t> single{100};
  ComputeLevelThresholds(std::vector<int>(256, 100), single, 64, kDpi75);
  EXPECT_THAT(single, ElementsAre(100));
}

}  // namespace
}  // namespace vesparol::zoning
