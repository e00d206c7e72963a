#include "zoning/core/angle_bins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace vesparol::zoning {
namespace {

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

}  // namespace
}  // namespace vesparol::zoning
