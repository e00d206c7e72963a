/*
 * Tests how the threshold between ink and paper is found from the gray histogram.
 * MinimumErrorThreshold needs only counts and an image size, so it can be tried on made-up bells
 * and ramps. ComputeBackgroundThreshold works on a loaded context: it leaves the histogram there,
 * holds the result at 16 or more, falls back on 208 for a page of one level, and writes
 * m_thresholds with gray first and the three planes after it.
 */
#include "imagelib/core/threshold.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "support/library_context.h"

namespace vesparol::imagelib {
namespace {

using test::Gray;
using test::Scene;
using testing::Each;
using testing::ElementsAre;

// Adds to what the histogram already holds, so that bells can be laid over each other or over a
// ramp. Counts are rounded level by level, so far from the mean a bell adds nothing.
void AddBell(LevelCounts& histogram, double mean, double deviation, double height) {
  for (int level = 0; level < kLevelCount; ++level) {
    const double distance = (level - mean) / deviation;
    histogram[level] += RoundHalfAway(height * std::exp(-distance * distance / 2));
  }
}

// Rows of 50 levels counting up and wrapping at 256: 2000 pixels are seven rounds and the
// levels up to 207 once more.
TEST(GrayHistogram, CountsEveryLevelOfTheImage) {
  std::vector<std::uint8_t> levels(2000);
  std::iota(levels.begin(), levels.end(), std::uint8_t{0});
  VardenmorContext context;
  ASSERT_EQ(InternalizeData(context, {8, {50, 40}, {75, 75}, levels.data()}), VS_OK);
  BuildGrayHistogram(context);
  LevelCounts expected;
  expected.fill(7);
  std::fill_n(expected.begin(), 208, 8);
  EXPECT_EQ(context.m_histogram, expected);
}

// Smoothing adds 24 to each variance. With equal masses the curves cross where
// (t - 60)^2 / 124 + ln 124 = (180 - t)^2 / 424 + ln 424, at 103.3.
TEST(BackgroundThreshold, LiesWhereTheCurvesOfInkAndPaperCross) {
  // Height times deviation is 40,000 for both bells, which makes their masses equal. Each holds
  // about 100,000 counts, so together they nearly match the 500 x 400 pixels.
  LevelCounts histogram{};
  AddBell(histogram, 60, 10, 4000);
  AddBell(histogram, 180, 20, 2000);
  EXPECT_EQ(MinimumErrorThreshold(histogram, {500, 400}), 103);
}

// The smoothed slope is half the ramp's 20 just where the ramp begins.
TEST(BackgroundThreshold, WalksDownTheFlankOfThePaperUntilItIsGentleForTheImageSize) {
  LevelCounts histogram;
  histogram.fill(500);
  for (int level = 150; level < 230; ++level) histogram[level] += 20 * (level - 150);
  AddBell(histogram, 230, 5, 50000);
  // The second size is the first doubled both ways, and four times the pixels allow four times the
  // slope. At 10 the walk goes down to 149, just before the ramp begins; at 40 the ramp's 20 is
  // already gentle, so the walk ends higher up, above 190.
  const Size slopeOf10{488, 477};
  const Size slopeOf40{976, 954};
  EXPECT_EQ(MinimumErrorThreshold(histogram, slopeOf10), 149);
  EXPECT_GT(MinimumErrorThreshold(histogram, slopeOf40), 190);
}

TEST(BackgroundThreshold, PartsInkFromPaperInEveryPlane) {
  for (const int noise : {0, 6}) {
    VardenmorContext context = test::Load(
        Scene(200, 200, Gray(180)).Words({20, 20, 180, 180}, {.ink = Gray(40)}).AddNoise(noise, 1));
    ComputeBackgroundThreshold(context);
    EXPECT_GT(context.m_thresholds[0], 40 + noise);
    // Equality is allowed because ink lies strictly below the threshold, so paper at that very
    // level is still paper.
    EXPECT_LE(context.m_thresholds[0], 180 - noise);
    // The scene is gray, so its planes match the gray map and must get the same value.
    EXPECT_THAT(context.m_thresholds, Each(context.m_thresholds[0]));
  }
}

TEST(BackgroundThreshold, APageOfOneLevelGetsTheDefault) {
  for (const Scene& page : {Scene(50, 50, Gray(255)), Scene(50, 50, Gray(0))}) {
    VardenmorContext context = test::Load(page);
    ComputeBackgroundThreshold(context);
    // The black page gets 208 as well, which makes all of it ink.
    EXPECT_THAT(context.m_thresholds, Each(208));
  }
}

TEST(BackgroundThreshold, IsNeverBelow16AndLeavesThePlanesOfGrayInputAlone) {
  // Level 0 occurs 1745 times and each other level once.
  std::vector<std::uint8_t> blackAndARamp(2000, 0);
  std::iota(blackAndARamp.begin(), blackAndARamp.begin() + 256, std::uint8_t{0});
  VardenmorContext context;
  ASSERT_EQ(InternalizeData(context, {8, {50, 40}, {75, 75}, blackAndARamp.data()}), VS_OK);
  ComputeBackgroundThreshold(context);
  // This reads the histogram that the call above left in the context, so it has to come second.
  EXPECT_LT(MinimumErrorThreshold(*context.m_histogram, context.ImageSize()), 16);
  EXPECT_THAT(context.m_thresholds, ElementsAre(16, 208, 208, 208));
}

}  // namespace
}  // namespace vesparol::imagelib
