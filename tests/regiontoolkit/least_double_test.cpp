/*
 * Checks LeastDoubleWhere, which searches from a guess, against a bisection that needs none. Every
 * predicate here is false at the low end, true at the high end and switches once between them,
 * which the bisection relies on.
 */
#include "regiontoolkit/least_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "support/noise.h"

namespace vesparol {
namespace {

// Bisecting every bit pattern between the ends: the plain form of the search.
template <typename Predicate>
double LeastDoubleByBisection(Predicate holds, double low, double high) {
  // Non-negative doubles sort like their bit patterns read as integers, so halving the integer
  // range halves the list of doubles. A negative end would break this.
  std::uint64_t below = std::bit_cast<std::uint64_t>(low);
  std::uint64_t atOrAbove = std::bit_cast<std::uint64_t>(high);
  // The predicate stays false at `below` and true at `atOrAbove`, so once the two are neighbours
  // the upper one is the answer. From 0.0 to 1.0 that takes about 62 steps.
  while (atOrAbove - below > 1) {
    const std::uint64_t middle = below + (atOrAbove - below) / 2;
    (holds(std::bit_cast<double>(middle)) ? atOrAbove : below) = middle;
  }
  return std::bit_cast<double>(atOrAbove);
}

// Thresholds anywhere in [0, 1], guesses on either side of them, near and far, and at the ends.
TEST(LeastDouble, FindsWhatBisectingTheWholeRangeFinds) {
  test::Noise noise(5);
  for (int trial = 0; trial < 20000; ++trial) {
    const double threshold = noise.Between(1, 1 << 30) / static_cast<double>(1 << 30);
    // Neighbouring doubles can share a rounded square root, so the least double that passes may
    // lie a little below the threshold itself.
    const auto holds = [threshold](double x) { return std::sqrt(x) >= std::sqrt(threshold); };
    double guess = threshold;
    switch (noise.Between(0, 3)) {
      case 0:
        for (int ulp = noise.Between(0, 40); ulp > 0; --ulp) guess = std::nextafter(guess, 0.0);
        break;
      case 1:
        for (int ulp = noise.Between(0, 40); ulp > 0; --ulp) guess = std::nextafter(guess, 1.0);
        break;
      case 2:
        guess = noise.Between(0, 1000) / 1000.0;
        break;
      default:
        guess = noise.Chance(50) ? 0.0 : 1.0;
    }
    ASSERT_EQ(LeastDoubleWhere(holds, 0.0, guess, 1.0), LeastDoubleByBisection(holds, 0.0, 1.0))
        << threshold << " from " << guess;
  }
}

TEST(LeastDouble, TheSmallestDoubleAboveTheLowEnd) {
  const auto positive = [](double x) { return x > 0; };
  EXPECT_EQ(LeastDoubleWhere(positive, 0.0, 0.5, 1.0), std::nextafter(0.0, 1.0));
  const auto atTheTop = [](double x) { return x >= 1; };
  EXPECT_EQ(LeastDoubleWhere(atTheTop, 0.0, 0.0, 1.0), 1.0);
}

}  // namespace
}  // namespace vesparol
