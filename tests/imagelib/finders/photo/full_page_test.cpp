#include "imagelib/finders/photo/full_page.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <vector>

#include "regiontoolkit/painting.h"
#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

struct Stretch {
  int lines;
  int count;
};

std::vector<int> Profile(std::initializer_list<Stretch> stretches) {
  std::vector<int> profile;
  for (const Stretch& stretch : stretches) {
    profile.insert(profile.end(), stretch.lines, stretch.count);
  }
  return profile;
}

// Lines of 400 pixels can have up to 9 of noise.
TEST(FullPage, AProfileIsTrimmedToItsContent) {
  const struct {
    const char* what;
    std::vector<int> profile;
    Range content;
  } cases[] = {
      {"bare", Profile({{50, 0}}), {50, 50}},
      {"no gap", Profile({{50, 99}}), {0, 50}},
      {"margins", Profile({{10, 0}, {30, 99}, {10, 0}}), {10, 40}},
      {"above noise of 2", Profile({{20, 2}, {1, 10}, {9, 99}, {1, 7}, {1, 6}, {8, 0}}), {20, 31}},
      {"noise of 9 is content", Profile({{5, 0}, {20, 9}, {25, 99}}), {5, 50}},
      {"a strip before", Profile({{2, 99}, {20, 0}, {28, 99}}), {22, 50}},
      {"a strip after", Profile({{28, 99}, {20, 0}, {2, 99}}), {0, 28}},
      {"too near the rest", Profile({{2, 99}, {19, 0}, {29, 99}}), {0, 50}},
      {"too far in", Profile({{3, 0}, {1, 99}, {60, 0}, {36, 99}}), {3, 100}},
      {"too wide", Profile({{9, 99}, {100, 0}, {41, 99}}), {0, 150}},
      {"nothing but strips", Profile({{2, 99}, {46, 0}, {2, 99}}), {48, 48}},
  };
  for (const auto& [what, profile, content] : cases) {
    EXPECT_EQ(TrimProfile(profile, 400, 75), content) << what;
  }
  EXPECT_EQ(TrimProfile(Profile({{10, 0}, {30, 9}}), 19, 75), (Range{0, 40}));
}

// Solid blocks in 1000 by 1000 pixels, of which every line has `specks` more.
std::optional<Box> FindAmong(std::initializer_list<Box> blocks, int specks = 0) {
  LabelMap map({1000, 1000});
  for (int y = 0; y < 1000; ++y) {
    for (int speck = 0; speck < specks; ++speck) map.At((y + 73 * speck) % 1000, y) = 1;
  }
  for (const Box& block : blocks) FillRunShape(map, test::BoxShape(block).m_runs);
  return FindFullPageContent(map, 75);
}

TEST(FullPage, ABlockMustReachTheBorderAndLeaveSomeBed) {
  EXPECT_EQ(FindAmong({{0, 400, 100, 500}}), (Box{0, 399, 101, 499}));
  EXPECT_EQ(FindAmong({{1, 400, 100, 500}}), (Box{2, 399, 101, 499}));
  EXPECT_EQ(FindAmong({{100, 400, 600, 1000}}), (Box{101, 399, 601, 1000}));
  EXPECT_EQ(FindAmong({{2, 998, 100, 500}}), std::nullopt);
  EXPECT_EQ(FindAmong({{0, 1000, 0, 940}}), (Box{0, 1000, 0, 939}));
  EXPECT_EQ(FindAmong({{0, 1000, 0, 960}}), std::nullopt);
  EXPECT_EQ(FindAmong({}), std::nullopt);
}

TEST(FullPage, ALargerBlockBearsADirtierBed) {
  const Box small{0, 400, 0, 1000};
  const Box large{0, 600, 0, 1000};
  EXPECT_TRUE(FindAmong({small}, 9));
  EXPECT_FALSE(FindAmong({small}, 11));
  EXPECT_TRUE(FindAmong({large}, 11));
  EXPECT_FALSE(FindAmong({large}, 13));
}

// A block across the whole width over the top 400 of 1000 rows. Below it the rows alternately
// hold `specks` and one more foreground pixel, taken in turn from both ends of the row, and a
// scratch pixel that is not foreground. Nothing lies beside the block, so only the rows measure
// the bed.
std::optional<Box> FindAboveSpeckledRows(int specks) {
  LabelMap map({1000, 1000});
  FillRunShape(map, test::BoxShape({0, 1000, 0, 400}).m_runs);
  for (int y = 400; y < 1000; ++y) {
    for (int speck = 0; speck < specks + y % 2; ++speck) {
      const int fromEnd = speck / 2 * 73;
      map.At(speck % 2 == 0 ? fromEnd : 999 - fromEnd, y) = kLabelForeground;
    }
    map.At(500, y) = kLabelMark;
  }
  return FindFullPageContent(map, 75);
}

// The bed has (specks + 0.5) / 1000 of the block's density, and may have less than 0.01.
TEST(FullPage, TheBedBelowAFullWidthBlockIsCountedAlongItsRows) {
  EXPECT_EQ(FindAboveSpeckledRows(9), (Box{0, 1000, 0, 399}));
  EXPECT_EQ(FindAboveSpeckledRows(10), std::nullopt);
}

TEST(FullPage, StripsAlongTwoOppositeSidesAreNoBlock) {
  EXPECT_EQ(FindAmong({{0, 1000, 0, 3}, {0, 1000, 997, 1000}}), std::nullopt);
}

}  // namespace
}  // namespace vesparol::imagelib
