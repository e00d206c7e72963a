#include "zoning/final/colour/colour_deviation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zoning/final/colour/colour_page.h"

namespace vesparol::zoning {
namespace {

// At 30 dpi runs shorter than 2 pixels are specks, a cluster is 9 pixels (a hundredth of a
// square inch) and a large cluster 56 (a sixteenth of a square inch by the resolutions).
constexpr int kDpi = 30;
constexpr Box kSquare{5, 25, 5, 25};  // 400 pixels, 0.44 square inch.

// Red less green 160 off the middle, green less blue 0, blue less red -160.
constexpr Colour kTint{150, 110, 110, 120};  // 40, 0 and -40.

std::string CaseName(const char* name) { return name; }

// A region of level 1 whose first pixels in raster order are red, at level 0 or at its own.
struct OffLevelCase {
  const char* name;
  int redPixels;
  bool redOffLevel;
  bool colourVerdict;
  bool counted = true;  // Whether the region's histograms have been counted.
};

class DifferenceHistogramCases : public testing::TestWithParam<OffLevelCase> {};

TEST_P(DifferenceHistogramCases, JudgesOnlyPixelsOffTheRegionsLevel) {
  const OffLevelCase& c = GetParam();
  ZoningState state = ColourPage({40, 40}, kDpi);
  Paint(state, kSquare, kMidGray);
  for (int y = kSquare.y0; y < kSquare.y1; ++y) {
    for (int x = kSquare.x0; x < kSquare.x1; ++x) {
      const int order = (y - kSquare.y0) * kSquare.Width() + (x - kSquare.x0);
      const bool red = order < c.redPixels;
      if (red) Paint(state, {x, x + 1, y, y + 1}, kRed);
      state.m_levelMap.At(x, y) = red && c.redOffLevel ? 0 : 255;
    }
  }
  const int index = AddBoxRegion(state, kSquare);
  state.m_regions[index].m_level = 1;
  if (c.counted) {
    ASSERT_EQ(state.m_regions[index].BuildRunsAndHistograms(state.Planes()), ZS_OK);
  }
  EXPECT_EQ(TestColourDifferenceHistograms(state, index), c.colourVerdict);
}

INSTANTIATE_TEST_SUITE_P(
    OffLevel, DifferenceHistogramCases,
    testing::Values(OffLevelCase{"FortyNinePixelsAreTooFew", 49, true, false},
                    OffLevelCase{"FiftyPixelsAreJudged", 50, true, true},
                    OffLevelCase{"RedAtTheOwnLevelIsNotLookedAt", 400, false, false},
                    OffLevelCase{"NothingIsJudgedBeforeTheHistograms", 50, true, false, false}),
    [](const testing::TestParamInfo<OffLevelCase>& entry) { return CaseName(entry.param.name); });

// Against the window [225, 286) that gray pixels share: red lies 129 and 130 beyond it, the tint
// 9 and 10, a mean excess of 6.
struct ComponentCase {
  const char* name;
  Box region;
  std::vector<Box> patches;
  Colour colour;
  double outsideShare;
  bool colourVerdict;
};

class DeviationComponentCases : public testing::TestWithParam<ComponentCase> {};

TEST_P(DeviationComponentCases, Judges) {
  const ComponentCase& c = GetParam();
  ZoningState state = ColourPage({40, 40}, kDpi);
  Paint(state, c.region, kMidGray);
  for (const Box& patch : c.patches) Paint(state, patch, c.colour);
  const int index = AddBoxRegion(state, c.region);
  EXPECT_EQ(TestColourDeviationComponents(state, index, c.outsideShare, 225, 286,
                                          state.m_regions[index].m_area),
            c.colourVerdict);
}

std::vector<Box> Specks() {
  std::vector<Box> specks;
  for (int y = 6; y < 12; y += 2) {
    for (int x = 6; x < 12; x += 2) specks.push_back({x, x + 1, y, y + 1});
  }
  return specks;
}

INSTANTIATE_TEST_SUITE_P(
    Clusters, DeviationComponentCases,
    testing::Values(
        // Nine pixels far out are a cluster whatever the outside share.
        ComponentCase{"FarCluster", kSquare, {{6, 9, 6, 9}}, kRed, 0.05, true},
        ComponentCase{"FarSpecksVanish", kSquare, Specks(), kRed, 0.05, false},
        ComponentCase{"SmallRegion", {5, 19, 5, 19}, {{6, 12, 6, 12}}, kRed, 0.05, false},
        // A tint over 35 % of the region in one component: enough for the top band (30 %).
        ComponentCase{"TintForTheTopBand", kSquare, {{5, 25, 5, 12}}, kTint, 0.4, true},
        ComponentCase{"TintBelowTheBands", kSquare, {{5, 25, 5, 12}}, kTint, 0.05, false},
        // Over 25 %: too little for the top band, enough for the next (20 %).
        ComponentCase{"QuarterTintForTheTopBand", kSquare, {{5, 25, 5, 10}}, kTint, 0.45, false},
        ComponentCase{"QuarterTintForTheNextBand", kSquare, {{5, 25, 5, 10}}, kTint, 0.35, true}),
    [](const testing::TestParamInfo<ComponentCase>& entry) { return CaseName(entry.param.name); });

// Red deviates from the gray mode by 320, capped at 190. The peak of the halved deviations is
// bins 0 to 4, holding 75 % to 88 % of the smoothed mass in these cases, so red pixels deviate.
struct AreaCase {
  const char* name;
  std::vector<Box> patches;
  bool colourVerdict;
};

class DeviationAreaCases : public testing::TestWithParam<AreaCase> {};

TEST_P(DeviationAreaCases, Judges) {
  const AreaCase& c = GetParam();
  ZoningState state = ColourPage({40, 40}, kDpi);
  Paint(state, kSquare, kMidGray);
  for (const Box& patch : c.patches) Paint(state, patch, kRed);
  const int index = AddBoxRegion(state, kSquare);
  ColourDifferenceHistograms differences{};
  SumRegionColour(state, state.m_regions[index], differences);
  EXPECT_EQ(TestColourDeviationArea(state, index, differences), c.colourVerdict);
}

INSTANTIATE_TEST_SUITE_P(
    Deviations, DeviationAreaCases,
    testing::Values(
        // 100 pixels in one cluster are large.
        AreaCase{"LargeCluster", {{6, 16, 6, 16}}, true},
        // 48 pixels are not, but two of them cover 0.8 x 96 / 400 = 19 % of the region, and
        // 48 >= (1 - 0.192) x 56.
        AreaCase{"TwoNearlyLargeClusters", {{6, 12, 6, 14}, {15, 21, 6, 14}}, true},
        AreaCase{"OneNearlyLargeCluster", {{6, 12, 6, 14}}, false},
        // Nothing deviates: the peak holds the whole box.
        AreaCase{"Uniform", {}, false}),
    [](const testing::TestParamInfo<AreaCase>& entry) { return CaseName(entry.param.name); });

// The region's histograms stand for the counts over its box only while its runs lie inside the
// box; runs that reach past it are counted again over the box, whatever was handed in. Handed-in
// counts that all lie at -255 would put every gray pixel 190 off the dominant colour, in one
// peak with the rest, and leave nothing deviating.
TEST(DeviationArea, RunsPastTheBoxAreCountedAgain) {
  ZoningState state = ColourPage({40, 40}, kDpi);
  Paint(state, {4, 26, 5, 25}, kMidGray);
  Paint(state, {6, 16, 6, 16}, kRed);
  const int index = AddBoxRegion(state, {4, 26, 5, 25});
  ColourDifferenceHistograms farOff{};
  for (DifferenceHistogram& histogram : farOff) histogram[0] = 440;
  EXPECT_FALSE(TestColourDeviationArea(state, index, farOff));
  state.m_regions[index].m_box = kSquare;
  ColourDifferenceHistograms differences{};
  SumRegionColour(state, state.m_regions[index], differences);
  EXPECT_TRUE(TestColourDeviationArea(state, index, differences));
  EXPECT_TRUE(TestColourDeviationArea(state, index, farOff));
}

// On a tint the dominant differences are 40, 0 and -40, so a gray pixel lies 80 off them,
// whatever its value: five gray rows across the region, 100 pixels, are a large cluster.
TEST(DeviationArea, GrayPixelsOnATintDeviate) {
  ZoningState state = ColourPage({40, 40}, kDpi);
  Paint(state, kSquare, kTint);
  Paint(state, {5, 25, 6, 11}, kMidGray);
  const int index = AddBoxRegion(state, kSquare);
  ColourDifferenceHistograms differences{};
  SumRegionColour(state, state.m_regions[index], differences);
  EXPECT_TRUE(TestColourDeviationArea(state, index, differences));
}

// A region shaped like a 7 in its box: a bar along the top and a stem down the right half, whose
// runs start ten pixels inside the box. A red square of 100 pixels in the stem is a large cluster
// only if each run's deviations are kept at its own columns of the box.
TEST(DeviationArea, RunsStartingInsideTheBoxAreMeasuredWhereTheyLie) {
  ZoningState state = ColourPage({40, 40}, kDpi);
  Paint(state, kSquare, kMidGray);
  Paint(state, {15, 25, 12, 22}, kRed);
  ShapeRecord seven;
  for (int y = kSquare.y0; y < kSquare.y1; ++y) {
    seven.m_runs.AppendRun(y, y < 8 ? kSquare.Columns() : Range{15, kSquare.x1});
  }
  seven.m_box = kSquare;
  seven.m_area = 3 * 20 + 17 * 10;
  RegionRecord region;
  region.ReplaceShape(seven);
  region.m_parent = 0;
  state.m_regions.push_back(region);
  ColourDifferenceHistograms differences{};
  SumRegionColour(state, state.m_regions[0], differences);
  EXPECT_TRUE(TestColourDeviationArea(state, 0, differences));
}

}  // namespace
}  // namespace vesparol::zoning
