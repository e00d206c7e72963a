#include "zoning/core/profile_peaks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kUnit = 75;

// A digit a value: '5' is 0.5, '.' is 0.
std::vector<double> Signal(const std::string& digits) {
  std::vector<double> values;
  for (const char digit : digits) values.push_back(digit == '.' ? 0 : (digit - '0') / 10.0);
  return values;
}

std::vector<ProfileBin> Bins(const std::vector<int>& shape, const std::vector<int>& dark) {
  std::vector<ProfileBin> bins;
  for (size_t i = 0; i < shape.size(); ++i) {
    bins.push_back({shape[i], dark[i], static_cast<double>(dark[i]) / shape[i]});
  }
  return bins;
}

// Lines of `thickness` bins, inked `dark` in 100, `gap` bins apart and from the ends.
std::vector<ProfileBin> TextProfile(int lines, int thickness, int gap, int dark) {
  std::vector<ProfileBin> bins(gap, {100, 0, 0});
  for (int line = 0; line < lines; ++line) {
    bins.insert(bins.end(), thickness, {100, dark, dark / 100.0});
    bins.insert(bins.end(), gap, {100, 0, 0});
  }
  return bins;
}

PeakSearch Everywhere(const std::vector<double>& values, int minWidth, double floor) {
  return {.range = {0, static_cast<int>(values.size())}, .minWidth = minWidth, .floor = floor};
}

struct PeakCase {
  std::string signal;
  int minWidth;
  std::vector<Range> peaks;
};

TEST(ScanPeakRegions, PeaksGrowDownToAThirdOfTheirTop) {
  const PeakCase cases[] = {
      // A plateau and the neighbours down to 0.35 of it.
      {"..aa..", 1, {{2, 4}}},
      {".4aa3.", 1, {{1, 4}}},
      // A dip that stays above 0.35 of the higher top joins two tops.
      {"1a58.", 1, {{1, 4}}},
      // A deeper dip ends the first peak. The second grows over the first's top, which stays
      // unclaimed, but not over what the first claimed.
      {"1a38.", 1, {{1, 2}, {1, 4}}},
      {"1a38.", 2, {{1, 4}}},
      {"a938.", 1, {{0, 2}, {2, 4}}},
  };
  for (const PeakCase& c : cases) {
    std::string text = c.signal;
    for (char& digit : text) digit = digit == 'a' ? '9' + 1 : digit;
    const std::vector<double> values = Signal(text);
    EXPECT_EQ(ScanPeakRegions(values, Everywhere(values, c.minWidth, 0.1)), c.peaks) << c.signal;
  }
}

TEST(ScanPeakRegions, KeepsToTheRangeAndTheFloor) {
  const std::vector<double> values = Signal("..55..55..");
  EXPECT_THAT(ScanPeakRegions(values, Everywhere(values, 1, 0.6)), IsEmpty());
  EXPECT_THAT(ScanPeakRegions(values, {.range = {5, 99}, .minWidth = 1, .floor = 0.1}),
              ElementsAre(Range{6, 8}));
  EXPECT_THAT(ScanPeakRegions(values, {.range = {4, 2}, .minWidth = 1, .floor = 0.1}), IsEmpty());
}

// At 75 dpi a bin must cross more than 8 region pixels, or a tenth of the fullest bin.
TEST(FindProfileMainRun, TakesTheLongestCoveredRunOrTheWholeExtentOfText) {
  EXPECT_EQ(FindProfileMainRun(Bins({0, 20, 20, 20, 0}, {0, 5, 5, 5, 0}), kUnit), (Range{1, 4}));
  const std::vector<int> split{20, 20, 20, 0, 20, 20, 0};
  EXPECT_EQ(FindProfileMainRun(Bins(split, {0, 0, 0, 0, 0, 0, 0}), kUnit), (Range{0, 3}));
  EXPECT_EQ(FindProfileMainRun(Bins(split, {5, 5, 5, 0, 5, 5, 0}), kUnit), (Range{0, 6}))
      << "a quarter inked";
  EXPECT_EQ(FindProfileMainRun(Bins(split, {20, 20, 20, 0, 20, 20, 0}), kUnit), (Range{0, 3}))
      << "solid";
  EXPECT_EQ(FindProfileMainRun(Bins({20, 20, 0, 20, 20}, {0, 0, 0, 0, 0}), kUnit), (Range{0, 2}));
  EXPECT_EQ(FindProfileMainRun(Bins({0, 0}, {0, 0}), kUnit), (Range{0, 0}));
  EXPECT_EQ(FindProfileMainRun({}, kUnit), (Range{0, 0}));
}

TEST(FindProfileMainRun, AThinProfileCountsEveryBinThatMeetsTheRegion) {
  EXPECT_EQ(FindProfileMainRun(Bins({0, 1, 3, 0, 2}, {0, 0, 0, 0, 0}), kUnit), (Range{1, 3}));
}

TEST(ChooseSmoothingRadius, SmoothsAsFarAsTheLinesStayApart) {
  EXPECT_EQ(ChooseSmoothingRadius(Signal("..5555....5555.."), 1), 1);
  EXPECT_EQ(ChooseSmoothingRadius(Signal("..5555.5555.5555.."), 1), 0) << "1 would join the lines";
}

// Two lines of 12 bins stay 12 wide up to radius 1, so neither trial is regular beside a narrow
// third peak, and a sixth of 12 is tried. At radius 2 the lines rise over 14 bins. A spike of
// 0.2 then tops at 0.08, under the trials' floor, and the lines alone are regular; a plateau of 3
// at 0.5 still rises over 5, too narrow beside 14, and the radius stays at the maximum.
TEST(ChooseSmoothingRadius, WhenNoTrialIsRegularASixthOfTheWidestPeakIsTried) {
  const std::string line(12, '5');
  const std::string gap(6, '.');
  EXPECT_EQ(ChooseSmoothingRadius(Signal("....." + line + gap + "22" + gap + line + "....."), 1),
            2);
  EXPECT_EQ(ChooseSmoothingRadius(Signal("....." + line + gap + "555" + gap + line + "....."), 1),
            1);
}

TEST(ChooseSmoothingRadius, WithoutPeaksOrRadiusItKeepsTheMaximum) {
  EXPECT_EQ(ChooseSmoothingRadius(Signal("........"), 3), 3);
  EXPECT_EQ(ChooseSmoothingRadius(Signal("..5555.."), 0), 0);
  EXPECT_EQ(ChooseSmoothingRadius({}, 2), 2);
}

// At 75 dpi the radius is at most 2 and a peak at least 4 bins wide. Lines of 6 bins smoothed with
// radius 2 rise over 8 bins, all above 0.35 of the top.
TEST(FindProfilePeaks, FindsTheLinesOfText) {
  const std::vector<ProfileBin> text = TextProfile(3, 6, 6, 50);
  EXPECT_THAT(FindProfilePeaks(text, true, kUnit),
              ElementsAre(Range{5, 13}, Range{17, 25}, Range{29, 37}));
  EXPECT_EQ(CountProfilePeaks(text, true, kUnit), 3);
}

TEST(FindProfilePeaks, TheStrictFloorIgnoresFaintLines) {
  const std::vector<ProfileBin> faint = TextProfile(3, 6, 6, 5);
  EXPECT_EQ(CountProfilePeaks(faint, true, kUnit), 0);
  EXPECT_EQ(CountProfilePeaks(faint, false, kUnit), 3);
  EXPECT_EQ(CountProfilePeaks(TextProfile(3, 6, 6, 0), false, kUnit), 0);
  EXPECT_EQ(CountProfilePeaks({}, false, kUnit), 0);
}

// Three bins cannot hold a peak of 4, but so few inked bins lower the width to 2 and smooth
// nothing.
TEST(FindProfilePeaks, ASparseShortProfileStillHasItsPeak) {
  EXPECT_THAT(FindProfilePeaks(Bins({10, 10, 10}, {0, 5, 5}), true, kUnit),
              ElementsAre(Range{1, 3}));
}

}  // namespace
}  // namespace vesparol::zoning
