#include "imagelib/legacy/profiles/profile_peaks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imagelib/legacy/profiles/peak_level.h"
#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using testing::DoubleEq;
using testing::FieldsAre;
using testing::Optional;

constexpr Resolution kDpi{75, 75};

// A digit is a dark share in tenths, a letter one in hundredths (a is 0.01), and '.' is paper.
std::vector<double> Signal(std::string_view text) {
  std::vector<double> signal;
  for (const char c : text) {
    signal.push_back(c == '.' ? 0.0 : c >= 'a' ? (c - 'a' + 1) / 100.0 : (c - '0') / 10.0);
  }
  return signal;
}

std::vector<ProfileBin> Profile(std::string_view text) {
  std::vector<ProfileBin> profile;
  for (const double share : Signal(text))
    profile.push_back({100, RoundHalfAway(share * 100), share});
  return profile;
}

std::string Marks(std::string_view text) {
  std::string marks;
  for (const int mark : MarkProfilePeaks(Profile(text), kDpi)) marks += mark == 1 ? '#' : '.';
  return marks;
}

TEST(PeakLevel, IsTheHighestThatKeepsEveryRegularRun) {
  const auto level = [](std::string_view text) {
    return ScanPeakThresholds(Signal(text), 2, 0.4, kDpi);
  };
  std::vector<double> faintLine = Signal(".888..888..888..888.");
  std::fill_n(faintLine.begin() + 16, 3, 0.055);
  EXPECT_THAT(ScanPeakThresholds(faintLine, 2, 0.4, kDpi), Optional(DoubleEq(0.05)));

  EXPECT_EQ(level(".888..888..888."), std::nullopt) << "as good at the top of the sweep";
  EXPECT_EQ(level(".888..888..........eee."), std::nullopt) << "the faint run is out of step";
  EXPECT_EQ(level(".8.8.8."), std::nullopt) << "no level has a run";
}

TEST(PeakLevel, OnlyBodyTextMayBeSpacedUnevenly) {
  // Pitches of 8 and 12; runs of 5 lines are 0.067 inch high at 75 dpi, and half that at 150.
  std::vector<double> signal = Signal(".88888...88888.......88888.");
  std::fill_n(signal.begin() + 21, 5, 0.055);
  EXPECT_THAT(ScanPeakThresholds(signal, 2, 0.4, kDpi), Optional(DoubleEq(0.05)));
  EXPECT_EQ(ScanPeakThresholds(signal, 2, 0.4, {150, 150}), std::nullopt);
}

TEST(ProfilePeaks, MeasuresTheLines) {
  // Too close together to be smoothed, so the widths are as drawn.
  EXPECT_THAT(CountProfilePeaks(Profile("..5555.555555.55555.."), kDpi),
              FieldsAre(3, 6, 4, 5.0, 4.5));
  EXPECT_EQ(Marks("..5555.555555.55555.."), "..####.######.#####..");
}

TEST(ProfilePeaks, FindsNothingInAFaintOrTinyProfile) {
  for (const char* text : {"", "9", "..iiii...iiii.."}) {
    EXPECT_THAT(CountProfilePeaks(Profile(text), kDpi), FieldsAre(0, 0, 0, 0.0, 0.0)) << text;
    EXPECT_EQ(Marks(text), std::string(std::string_view(text).size(), '.'));
  }
}

TEST(ProfilePeaks, LooksOnlyAlongTheLongestBroadStretch) {
  std::vector<ProfileBin> profile = Profile("5555....5555....5555");
  profile[5].shapeCount = 9;
  EXPECT_EQ(CountProfilePeaks(profile, kDpi).count, 3);
  profile[5].shapeCount = 8;  // 0.1 inch.
  EXPECT_EQ(CountProfilePeaks(profile, kDpi).count, 2);
}

TEST(ProfilePeaks, MarkingTakesFainterPeaksThanCounting) {
  // The run of 0.09 is out of step, so no level is derived that would let it in.
  const char* text = ".8888.8888.8888............iiii..";
  EXPECT_EQ(CountProfilePeaks(Profile(text), kDpi).count, 3);
  EXPECT_EQ(Marks(text), ".####.####.####............####..");
}

}  // namespace
}  // namespace vesparol::imagelib
