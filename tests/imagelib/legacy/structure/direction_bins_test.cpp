#include "imagelib/legacy/structure/direction_bins.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/centroid_pairs.h"
#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

// Centroids of words, within a preview of 900 pixels either way.
constexpr int kWordReach = 900;

// Every direction between pixel centres within a reach, each of the eight ways round.
TEST(DirectionBins, GiveTheFormulasBinsForPixelSteps) {
  constexpr int kReach = 300;
  const DirectionBins bins;
  for (double along = 1; along <= kReach; ++along) {
    for (double across = 0; across <= along; ++across) {
      for (const RealPoint to :
           {RealPoint{along, across}, RealPoint{-along, across}, RealPoint{along, -across},
            RealPoint{-along, -across}, RealPoint{across, along}, RealPoint{-across, along},
            RealPoint{across, -along}, RealPoint{-across, -along}}) {
        ASSERT_EQ(bins.Of({0, 0}, to), DirectionBinDirectly({0, 0}, to)) << to.x << " " << to.y;
      }
    }
  }
}

// Where the rounded angle steps, the doubles on either side of the step fall in different bins.
TEST(DirectionBins, GiveTheFormulasBinsRightAtEachStep) {
  const DirectionBins bins;
  for (int offset = 1; offset <= kLevelDirectionBin; ++offset) {
    double tangent = std::tan((offset - 0.5) * kDirectionBinRadians);
    for (int ulp = 0; ulp < 64; ++ulp) tangent = std::nextafter(tangent, 0.0);
    for (int ulp = 0; ulp < 128 && tangent <= 1; ++ulp) {
      for (const RealPoint to : {RealPoint{1, tangent}, RealPoint{-tangent, 1}}) {
        ASSERT_EQ(bins.Of({0, 0}, to), DirectionBinDirectly({0, 0}, to)) << to.x << " " << to.y;
      }
      tangent = std::nextafter(tangent, 2.0);
    }
  }
}

TEST(DirectionBins, GiveTheFormulasBinsForRandomCentroids) {
  test::Noise noise(23);
  const DirectionBins bins;
  for (int trial = 0; trial < 200000; ++trial) {
    const auto [from, to] = test::RandomCentroidPair(noise, kWordReach);
    ASSERT_EQ(bins.Of(from, to), DirectionBinDirectly(from, to))
        << from.x << " " << from.y << " to " << to.x << " " << to.y;
  }
}

// A line and a margin turned the same way vote alike, whichever way up the page lies.
TEST(DirectionBins, FoldTheDiagonalsAndTheMargins) {
  const DirectionBins bins;
  const struct {
    RealPoint to;
    int bin;
  } kCases[] = {
      {{10, 0}, kLevelDirectionBin},
      {{0, 10}, kLevelDirectionBin},
      {{10, 10}, 2 * kLevelDirectionBin},
      {{-10, -10}, 2 * kLevelDirectionBin},
      {{10, -10}, 0},
      {{-10, 10}, 0},
      {{100, 1}, kLevelDirectionBin + 2},
      {{-1, 100}, kLevelDirectionBin + 2},
      {{100, -1}, kLevelDirectionBin - 2},
      {{1, 100}, kLevelDirectionBin - 2},
  };
  for (const auto& [to, bin] : kCases) {
    EXPECT_EQ(bins.Of({0, 0}, to), bin) << to.x << " " << to.y;
  }
}

}  // namespace
}  // namespace vesparol::imagelib
