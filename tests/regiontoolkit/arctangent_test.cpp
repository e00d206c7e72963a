#include "regiontoolkit/arctangent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vesparol::test {
namespace {

// Correctly rounded arctangents. The first four are rounded the other way by the 32-bit Windows
// C library, the next two by the Linux one: a build that fell back on either fails here.
TEST(Arctangent, IsCorrectlyRoundedWhereTheCLibrariesAreNot) {
  struct Case {
    double tangent;
    double radians;
  };
  constexpr Case kCases[] = {
      {0x1.a09473a7b7eap-5, 0x1.a038ab4baf1efp-5},
      {0x1.8332bc693dfb6p-5, 0x1.82e905507bc4fp-5},
      {0x1.2e264598cb7efp+5, 0x1.8b58eb5bf06dbp+0},
      {0x1.1e83c92b39afap+5, 0x1.8afa4d620ac33p+0},
      {0x1.521cfb2b78c13p-3, 0x1.4f1731854f513p-3},
      {-0x1.3fe42ef0c9abbp-3, -0x1.3d53c724b798bp-3},
      {1.0, 0x1.921fb54442d18p-1},
      {0x1.0000000000001p+0, 0x1.921fb54442d19p-1},
      {3.0, 0x1.3fc176b7a856p+0},
      {1e10, 0x1.921fb543d4dep+0},
      {0x1p+61, 0x1.921fb54442d18p+0},
      {0x1p-1074, 0x1p-1074},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Arctangent(c.tangent), c.radians) << std::hexfloat << c.tangent;
  }
}

TEST(Arctangent, KeepsTheSignAndTheLimits) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(std::signbit(Arctangent(-0.0)));
  EXPECT_EQ(Arctangent(0.0), 0.0);
  EXPECT_EQ(Arctangent(kInfinity), 0x1.921fb54442d18p+0);
  EXPECT_EQ(Arctangent(-kInfinity), -0x1.921fb54442d18p+0);
  EXPECT_TRUE(std::isnan(Arctangent(std::nan(""))));
}

// Across the reduction's anchors and the fold at 1, it stays within an ulp of the C library's.
TEST(Arctangent, AgreesWithTheCLibraryToAnUlpEverywhere) {
  for (double tangent = -40; tangent <= 40; tangent += 0.0009765625 * 3.1) {
    const double expected = std::atan(tangent);
    const double ulp = std::nextafter(std::abs(expected), 2.0) - std::abs(expected);
    ASSERT_LE(std::abs(Arctangent(tangent) - expected), ulp) << std::hexfloat << tangent;
  }
}

}  // namespace
}  // namespace vesparol::test
