#include "zoning/core/angle_bins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "support/centroid_pairs.h"
#include "support/noise.h"

namespace vesparol::zoning {
namespace {

// Centroids of pixel counts over small areas.
constexpr int kCountReach = 300;

// Tangents of pairs of pixel centres, as the centroids of one-pixel components give them, and of
// pairs of sub-pixel centroids: whole and fine ratios alike.
TEST(AngleBins, TheTableGivesTheBinsOfTheFormulaForPixelRatios) {
  constexpr int kReach = 400;
  for (int along = 1; along <= kReach; ++along) {
    for (int across = 0; across <= along; ++across) {
      const double tangent = static_cast<double>(across) / along;
      ASSERT_EQ(AngleBinOfTangent(tangent), AngleBinOfTangentDirectly(tangent))
          << across << " / " << along;
    }
  }
}

// Where the rounded angle steps, the doubles on either side of the step fall in different bins.
TEST(AngleBins, TheTableGivesTheBinsOfTheFormulaRightAtEachStep) {
  for (int bin = 1; bin <= kMostAngleBins; ++bin) {
    const double angle = (bin - 0.5) * kAngleBinRadians;
    const double step = std::tan(angle);
    double tangent = step;
    for (int ulp = 0; ulp < 64; ++ulp) tangent = std::nextafter(tangent, 0.0);
    for (int ulp = 0; ulp < 128 && tangent <= 1; ++ulp) {
      ASSERT_EQ(AngleBinOfTangent(tangent), AngleBinOfTangentDirectly(tangent)) << tangent;
      tangent = std::nextafter(tangent, 2.0);
    }
  }
}

TEST(AngleBins, TheEndsAreLevelAndFortyFiveDegrees) {
  EXPECT_EQ(AngleBinOfTangent(0.0), 0);
  EXPECT_EQ(AngleBinOfTangent(std::numeric_limits<double>::denorm_min()), 0);
  EXPECT_EQ(AngleBinOfTangent(1.0), kMostAngleBins);
}

// The pair bin as first written: a branch for each case.
int PairBinByCases(RealPoint from, RealPoint to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double spanX = std::abs(dx);
  const double spanY = std::abs(dy);
  if (spanX < kAlignedMaxPixels || spanY < kAlignedMaxPixels) return kLevelPairBin;
  const bool alongRows = spanY <= spanX;
  const int offset = AngleBinOfTangent(alongRows ? spanY / spanX : spanX / spanY);
  const bool sameSign = (dx > 0) == (dy > 0);
  return sameSign == alongRows ? kLevelPairBin + offset : kLevelPairBin - offset;
}

TEST(AngleBins, PairBinAgreesWithTheCases) {
  test::Noise noise(11);
  for (int trial = 0; trial < 200000; ++trial) {
    const auto [from, to] = test::RandomCentroidPair(noise, kCountReach);
    ASSERT_EQ(AngleBinTable::Get().PairBin(from, to), PairBinByCases(from, to))
        << from.x << " " << from.y << " to " << to.x << " " << to.y;
  }
}

TEST(AngleBins, PairBinFoldsTheFourDiagonals) {
  const AngleBinTable& bins = AngleBinTable::Get();
  EXPECT_EQ(bins.PairBin({0, 0}, {10, 0}), kLevelPairBin);
  EXPECT_EQ(bins.PairBin({0, 0}, {0, 10}), kLevelPairBin);
  EXPECT_EQ(bins.PairBin({0, 0}, {10, 10}), 2 * kLevelPairBin);
  EXPECT_EQ(bins.PairBin({0, 0}, {-10, -10}), 2 * kLevelPairBin);
  EXPECT_EQ(bins.PairBin({0, 0}, {10, -10}), 0);
  // Across the rows the turn goes the other way: a step down and slightly right turns up.
  EXPECT_EQ(bins.PairBin({0, 0}, {1, 100}), kLevelPairBin - AngleBinOfTangent(0.01));
  EXPECT_EQ(bins.PairBin({0, 0}, {100, 1}), kLevelPairBin + AngleBinOfTangent(0.01));
}

// A step that is not a number, or infinite, makes the tangent 0 or not a number, either of which
// falls in the level bin: the shorter step over the longer must pick the spans the cases pick.
TEST(AngleBins, PairBinOfStepsThatAreNotNumbersOrInfiniteIsLevel) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const AngleBinTable& bins = AngleBinTable::Get();
  const RealPoint origin{0, 0};
  for (const RealPoint to :
       {RealPoint{5, kNaN}, RealPoint{kNaN, 5}, RealPoint{kNaN, kNaN}, RealPoint{kInf, 5},
        RealPoint{5, kInf}, RealPoint{-kInf, 5}, RealPoint{5, -kInf}, RealPoint{kInf, kInf},
        RealPoint{kInf, -kInf}, RealPoint{kInf, kNaN}, RealPoint{kNaN, kInf}}) {
    for (const bool reversed : {false, true}) {
      const RealPoint a = reversed ? to : origin;
      const RealPoint b = reversed ? origin : to;
      SCOPED_TRACE(testing::Message() << a.x << " " << a.y << " to " << b.x << " " << b.y);
      EXPECT_EQ(PairBinByCases(a, b), kLevelPairBin);
      EXPECT_EQ(bins.PairBin(a, b), PairBinByCases(a, b));
    }
  }
}

}  // namespace
}  // namespace vesparol::zoning
