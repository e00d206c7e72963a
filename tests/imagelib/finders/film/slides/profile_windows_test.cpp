#include "imagelib/finders/film/slides/profile_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

TEST(ProfileWindows, TheFirstOfTheBrightestWins) {
  const std::vector<int> profile{1, 5, 4, 0, 8, 1, 2};
  EXPECT_EQ(FindBrightestWindow(profile, 2), (Range{1, 3}));
  EXPECT_EQ(FindBrightestWindow(profile, 4), (Range{1, 5}));
  EXPECT_EQ(FindBrightestWindow(profile, 9), (Range{0, 7}));
}

// A window of 100 reaches 10 either way, and a move of up to 3 is small.
TEST(ProfileWindows, EndsSnapToStrongStepsFromTheDark) {
  const struct {
    const char* name;
    Range bright;
    int darkValue, highlight;
    Range snapped;
  } cases[] = {
      {"small moves change the length", {23, 118}, 20, 120, {23, 118}},
      {"the window follows its start", {24, 122}, 20, 120, {24, 124}},
      {"or its end", {22, 126}, 20, 120, {26, 126}},
      {"two large moves add up", {24, 126}, 20, 120, {30, 130}},
      {"and are clipped to the profile", {29, 129}, 20, 120, {38, 135}},
      {"out of reach", {10, 130}, 20, 120, {20, 120}},
      {"three times its foot", {22, 121}, 30, 120, {22, 121}},
      {"less than that", {22, 121}, 31, 120, {20, 120}},
      {"a fifth of the highest value", {22, 121}, 20, 500, {22, 121}},
      {"less than a fifth", {22, 121}, 20, 505, {20, 120}},
  };
  for (const auto& [name, bright, darkValue, highlight, snapped] : cases) {
    std::vector<int> profile(135, darkValue);
    std::fill_n(profile.begin() + bright.start, bright.Length(), 120);
    profile[70] = highlight;
    EXPECT_EQ(SnapWindowToSteps(profile, {20, 120}), snapped) << name;
  }
}

TEST(ProfileWindows, ContrastIsThatOfWhatTheWindowAdds) {
  const std::vector<int> profile{1, 6, 90, 110, 10, 3};
  EXPECT_DOUBLE_EQ(MeasureWindowContrast(profile, {1, 5}, {2, 4}), 8.0 / 2);
  EXPECT_DOUBLE_EQ(MeasureWindowContrast(profile, {2, 4}, {1, 4}), 100.0 / 5);
  EXPECT_EQ(MeasureWindowContrast(profile, {0, 6}, {2, 4}), 0);
  EXPECT_EQ(MeasureWindowContrast(std::vector{0, 9, 9, 0}, {1, 3}, {1, 2}), 0);
}

}  // namespace
}  // namespace vesparol::imagelib
