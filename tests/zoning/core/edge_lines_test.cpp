#include "zoning/core/edge_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "support/noise.h"

namespace vesparol::zoning {
namespace {

// 75 dpi: the working length is trunc(0.03 * 75 + 0.5) = 2 pixels, so cleaning removes steps of
// more than 4, three-entry ramps of more than 6, and looks for bends over 10 entries.
constexpr int kUnit = 75;
constexpr double kVarianceFloor = 0.13015410245730946;  // 0.5 / 1.96².

std::vector<int> Line(int count, int start, int step) {
  std::vector<int> profile(count);
  for (int i = 0; i < count; ++i) profile[i] = start + step * i;
  return profile;
}

std::vector<int> Blank(int count) { return std::vector<int>(count, kNone); }

TEST(EdgeLines, AnEmptyProfileGivesNoLine) {
  std::vector<int> profile = Blank(30);
  EXPECT_EQ(CleanEdgeProfile(profile, kUnit), 0);
  const EdgeLineFit fit = FitEdgeLine(profile, kUnit);
  EXPECT_EQ(fit.slope, 0);
  EXPECT_EQ(fit.intercept, 0);
  EXPECT_EQ(fit.used, 0);
  EXPECT_EQ(fit.variance, 0);
  EXPECT_EQ(profile, Blank(30));
}

// Lines whose steps stay within every limit are kept whole and fitted exactly; holes take no part.
// The residuals vanish, so the variance is the floor.
TEST(EdgeLines, StraightEdgesAreFittedExactly) {
  struct Case {
    std::vector<int> profile;
    double slope;
    double intercept;
    int used;
  };
  std::vector<int> withHoles = Line(40, 100, -1);
  for (int i = 0; i < 40; i += 5) withHoles[i] = kNone;
  const std::vector<Case> cases{
      {Line(40, 50, 0), 0, 50, 40},
      {Line(40, 3, 2), 2, 3, 40},
      {withHoles, -1, 100, 32},
  };
  for (const Case& c : cases) {
    std::vector<int> profile = c.profile;
    EXPECT_EQ(CleanEdgeProfile(profile, kUnit), c.used);
    const EdgeLineFit fit = FitEdgeLine(profile, kUnit);
    EXPECT_DOUBLE_EQ(fit.slope, c.slope);
    EXPECT_DOUBLE_EQ(fit.intercept, c.intercept);
    EXPECT_EQ(fit.used, c.used);
    EXPECT_EQ(fit.variance, kVarianceFloor);
    EXPECT_EQ(profile, c.profile);
  }
}

// The spike and the entry above it go as a jump pair, but the hole is then bridged from 50 to 50
// and nothing else stands out, so cleaning keeps both. The first fit finds the spike 29 pixels off
// the line against a band of about 9, drops it, and the second fit is exact.
TEST(EdgeLines, CleaningKeepsALoneSpikeAndTheFitDropsIt) {
  std::vector<int> profile = Line(40, 50, 0);
  profile[20] = 80;
  std::vector<int> cleaned = profile;
  EXPECT_EQ(CleanEdgeProfile(cleaned, kUnit), 40);
  EXPECT_EQ(cleaned, profile);

  const EdgeLineFit fit = FitEdgeLine(profile, kUnit);
  EXPECT_DOUBLE_EQ(fit.slope, 0);
  EXPECT_DOUBLE_EQ(fit.intercept, 50);
  EXPECT_EQ(fit.used, 39);
  std::vector<int> expected = Line(40, 50, 0);
  expected[20] = kNone;
  EXPECT_EQ(profile, expected);
}

// The edge climbs from 50 to 70 in steps of 4 over entries 20 to 24. Smoothed over five entries
// it reads 52, 55, 58, 62, 65, 68, 69, 70 on entries 19 to 26. No step exceeds 4, but 58, 62, 65
// is a ramp of 7 > 6, so entries 21 to 23 go. A removed entry compares as -1, and -1, 68, 69, 70
// is then a ramp of 71 > 8, so entries 23 to 26 go as well. Of the 21 entries below the step and
// the 33 above it, only the longer stretch stays.
TEST(EdgeLines, AStepInTheEdgeLeavesTheLongerSide) {
  std::vector<int> profile(60);
  for (int i = 0; i < 60; ++i) profile[i] = i < 20 ? 50 : i < 24 ? 54 + 4 * (i - 20) : 70;
  std::vector<int> expected = profile;
  for (int i = 0; i < 27; ++i) expected[i] = kNone;
  EXPECT_EQ(CleanEdgeProfile(profile, kUnit), 33);
  EXPECT_EQ(profile, expected);
}

// Flat at 10, a climb of one a row over ten entries, flat at 20. With the climb on entries 25 to
// 34, the steepest smoothed rise over 10 entries is 9, from entry 23 on. The ten steps from there
// sum to 9, against 0 before and 1 after, so the edge bends at 23. After the bend there are
// length - 34 steps, before it 23: the side with more steps stays, and on a tie the one before the
// bend. A bend is sought only where two spans of 10 follow it: with the climb on entries 45 to 54
// of 60, the search ends at entry 39, whose rise of 5 is matched by the 5 after it, so nothing
// goes.
TEST(EdgeLines, ABendLeavesTheSideWithMoreSteps) {
  struct Case {
    int length;
    int climbStart;
    Range kept;
  };
  for (const Case& c : {Case{60, 25, {33, 60}}, Case{57, 25, {0, 23}}, Case{60, 45, {0, 60}}}) {
    std::vector<int> profile(c.length);
    for (int i = 0; i < c.length; ++i) profile[i] = 10 + std::clamp(i - c.climbStart + 1, 0, 10);
    std::vector<int> expected = profile;
    for (int i = 0; i < c.length; ++i) {
      if (i < c.kept.start || i >= c.kept.end) expected[i] = kNone;
    }
    EXPECT_EQ(CleanEdgeProfile(profile, kUnit), c.kept.Length()) << c.length << " " << c.climbStart;
    EXPECT_EQ(profile, expected) << c.length << " " << c.climbStart;
  }
}

// Thirty entries at 50, then thirty-two at 80. The raw jump between entries 29 and 30 goes first
// and is bridged in three equal steps by 60 and 70; smoothed over five entries, entries 26 to 33
// read 50, 52, 56, 62, 68, 74, 78, 80. Scanning down, 68 and 74 are a jump of 6 > 4, and the scan
// resumes below them, where 56 and 62 are another. Then -1, 78, 80 is a rising ramp of 81 > 6.
// That leaves entries 0 to 27 and 34 to 61, two stretches of 28: the lower one, found first, stays.
TEST(EdgeLines, AJumpLeavesTheFirstOfTwoEqualSides) {
  std::vector<int> profile(62);
  for (int i = 0; i < 62; ++i) profile[i] = i < 30 ? 50 : 80;
  std::vector<int> expected = profile;
  for (int i = 28; i < 62; ++i) expected[i] = kNone;
  EXPECT_EQ(CleanEdgeProfile(profile, kUnit), 28);
  EXPECT_EQ(profile, expected);
}

// Nine points at 10 and eleven at 40: the jump, bridged and smoothed, is cut out as steps of 6
// and a ramp, which leaves two pieces of 7 points. Too short for an edge, so nothing is fitted.
TEST(EdgeLines, AnEdgeInShortPiecesGivesNoLine) {
  std::vector<int> profile(20);
  for (int i = 0; i < 20; ++i) profile[i] = i < 9 ? 10 : 40;
  const std::vector<int> original = profile;
  EXPECT_EQ(CleanEdgeProfile(profile, kUnit), 0);
  EXPECT_EQ(profile, original);
  const EdgeLineFit fit = FitEdgeLine(profile, kUnit);
  EXPECT_EQ(fit.used, 0);
  EXPECT_EQ(fit.variance, 0);
  EXPECT_EQ(profile, original);
}

// With fewer than ten points, or all of them inside ten entries, nothing is cleaned and the fit
// sees the spike: one pass takes in everything, drops the spike, and the next fits the rest.
TEST(EdgeLines, ShortProfilesAreFittedUncleaned) {
  for (const std::vector<int>& raw : {std::vector<int>{5, 5, 5, 5, 30, 5, 5, 5, 5},
                                      std::vector<int>{5, 5, 5, 5, 30, 5, 5, 5, 5, 5}}) {
    std::vector<int> profile = raw;
    EXPECT_EQ(CleanEdgeProfile(profile, kUnit), static_cast<int>(raw.size()));
    EXPECT_EQ(profile, raw);
    const EdgeLineFit fit = FitEdgeLine(profile, kUnit);
    EXPECT_DOUBLE_EQ(fit.intercept, 5);
    EXPECT_EQ(fit.used, static_cast<int>(raw.size()) - 1);
    EXPECT_EQ(profile[4], kNone);
  }
}

// The fit as first written: every pass walks the whole profile and skips what is no point.
EdgeLineFit FitByWalkingTheProfile(std::vector<int>& profile, int unit) {
  constexpr double kBandFactor = 1.96 * 1.96;
  constexpr double kLeastBand = 0.5;
  const int n = static_cast<int>(profile.size());
  double slope = 0;
  double intercept = 0;
  double band = 0;
  int used = 0;
  int dropped = CleanEdgeProfile(profile, unit);
  do {
    if (dropped == 0) break;
    std::int64_t indexSum = 0;
    std::int64_t positionSum = 0;
    used = 0;
    for (int i = 0; i < n; ++i) {
      if (profile[i] == kNone) continue;
      indexSum += i;
      positionSum += profile[i];
      ++used;
    }
    const double meanIndex = used > 0 ? static_cast<double>(indexSum) / used : 0.0;
    const double meanPosition = used > 0 ? static_cast<double>(positionSum) / used : 0.0;
    double indexSquares = 0;
    double products = 0;
    for (int i = 0; i < n; ++i) {
      if (profile[i] == kNone) continue;
      indexSquares += (i - meanIndex) * (i - meanIndex);
      products += (i - meanIndex) * (profile[i] - meanPosition);
    }
    slope = indexSquares != 0 ? products / indexSquares : slope;
    intercept = meanPosition - slope * meanIndex;
    std::vector<double> residuals(n);
    double squares = 0;
    for (int i = 0; i < n; ++i) {
      if (profile[i] == kNone) continue;
      residuals[i] = slope * i + intercept - profile[i];
      squares += residuals[i] * residuals[i];
    }
    band = std::max((used != 1 ? squares / (used - 1) : squares) * kBandFactor, kLeastBand);
    dropped = 0;
    for (int i = 0; i < n; ++i) {
      if (profile[i] != kNone && residuals[i] * residuals[i] > band) {
        profile[i] = kNone;
        ++dropped;
      }
    }
  } while (used > 2);
  return {slope, intercept, used, band / kBandFactor};
}

// Edges at random slopes with noise, spikes, holes and steps, at several resolutions.
std::vector<int> RandomEdge(test::Noise& noise) {
  std::vector<int> profile(noise.Between(0, 200), kNone);
  const int start = noise.Between(-50, 300);
  const int rise = noise.Between(-40, 40);
  int offset = 0;
  for (int i = 0; i < static_cast<int>(profile.size()); ++i) {
    if (noise.Chance(3)) offset += noise.Between(-20, 20);
    if (noise.Chance(15)) continue;
    const int spike = noise.Chance(5) ? noise.Between(-60, 60) : 0;
    profile[i] = start + rise * i / 40 + offset + noise.Between(-2, 2) + spike;
  }
  return profile;
}

TEST(EdgeLines, FitAgreesWithWalkingTheProfile) {
  test::Noise noise(23);
  for (int trial = 0; trial < 3000; ++trial) {
    const int unit = noise.Between(30, 300);
    std::vector<int> plain = RandomEdge(noise);
    std::vector<int> fast = plain;
    const EdgeLineFit expected = FitByWalkingTheProfile(plain, unit);
    const EdgeLineFit fit = FitEdgeLine(fast, unit);
    ASSERT_EQ(fast, plain) << "trial " << trial;
    ASSERT_EQ(fit.slope, expected.slope) << "trial " << trial;
    ASSERT_EQ(fit.intercept, expected.intercept) << "trial " << trial;
    ASSERT_EQ(fit.used, expected.used) << "trial " << trial;
    ASSERT_EQ(fit.variance, expected.variance) << "trial " << trial;
  }
}

}  // namespace
}  // namespace vesparol::zoning
