#include "zoning/blobs/line_structure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

using test::Draw;
using test::Picture;
using test::Rows;

constexpr int k75Dpi = 75;

TEST(LargestSimilarValueCount, CountsTheWidthsWithinAQuarterOfOne) {
  struct Case {
    const char* what;
    std::vector<int> widths;
    int expected;
  };
  const Case cases[] = {
      // From 10 the range is [round(7.3), round(12.7) + 1) = [7, 14).
      {"10, 12 and 13 are alike", {10, 12, 13}, 3},
      {"4 and 10 are not", {4, 10}, 1},
      {"13 reaches down to 10 but 20 is too far", {10, 13, 20}, 2},
      {"nothing counted", {}, 0},
  };
  for (const Case& c : cases) {
    std::vector<int> histogram(30, 0);
    for (int width : c.widths) ++histogram[width];
    EXPECT_EQ(LargestSimilarValueCount(histogram), c.expected) << c.what;
  }
}

// Boxes of ink share 0.5 on a profile of zeros. At 75 dpi the smoothing half-width is 2, so a box
// of n lines grows into a peak of n + 2: the smoothed share stays at 0.2 or more, above 0.35 of
// the top 0.5, one line beyond each side, and falls to 0.1 two lines beyond.
std::vector<ProfileBin> BoxProfile(int length, const std::vector<Range>& boxes) {
  std::vector<ProfileBin> profile(length, ProfileBin{10, 0, 0});
  for (const Range& box : boxes) {
    for (int i = box.start; i < box.end; ++i) profile[i] = {10, 5, 0.5};
  }
  return profile;
}

TEST(AnalyseProfilePeakSpacing, EqualLinesAreRegular) {
  const PeakSpacing spacing = AnalyseProfilePeakSpacing(
      BoxProfile(40, {{5, 11}, {17, 23}, {29, 35}}), true, 40, 100, k75Dpi);
  EXPECT_EQ(spacing.peakCount, 3);
  EXPECT_EQ(spacing.meanWidth, 8);
  EXPECT_TRUE(spacing.regular);
}

TEST(AnalyseProfilePeakSpacing, OneOddLineAmongFewIsRegularOnlyInALongThinCrop) {
  // Widths 8, 8 and 20: two alike out of three.
  const std::vector<ProfileBin> profile = BoxProfile(60, {{5, 11}, {17, 23}, {29, 47}});
  const PeakSpacing square = AnalyseProfilePeakSpacing(profile, true, 60, 60, k75Dpi);
  EXPECT_EQ(square.peakCount, 3);
  EXPECT_EQ(square.meanWidth, 12);
  EXPECT_FALSE(square.regular);
  EXPECT_TRUE(AnalyseProfilePeakSpacing(profile, true, 60, 300, k75Dpi).regular);
}

TEST(AnalyseProfilePeakSpacing, FaintInkMakesNoPeakWhenStrict) {
  std::vector<ProfileBin> profile(40, ProfileBin{100, 5, 0.05});
  EXPECT_EQ(AnalyseProfilePeakSpacing(profile, true, 40, 40, k75Dpi).peakCount, 0);
  EXPECT_EQ(AnalyseProfilePeakSpacing(profile, false, 40, 40, k75Dpi).peakCount, 1);
}

Picture Repeat(int count, const std::string& row) { return Picture(count, row); }

Picture Stack(const std::vector<Picture>& parts) {
  Picture all;
  for (const Picture& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// At 10 dpi a gap line must cross 4 pixels, each side must keep 10 ink pixels, and a full line
// beside a gap is one crossing 13 of the 20 columns with two thirds of them ink. Marks ('x') are
// the blob's background; erased gap lines become '.'.
constexpr int k10Dpi = 10;
const std::string kSolid(20, '#');
const std::string kMarks(20, 'x');
const std::string kChecks = "#.#.#.#.#.#.#.#.#.#.";
const std::string kChecksShifted = ".#.#.#.#.#.#.#.#.#.#";
const std::string kSliver = "#####xxxxxxxxxxxxxxx";

TEST(AnalyseBlobLineStructure, AnEmptyBandBetweenTwoBlocksIsCut) {
  LabelMap crop = Draw(Stack({Repeat(9, kSolid), Repeat(3, kMarks), Repeat(9, kSolid)}));
  AnalyseBlobLineStructure(crop, 0.0, k10Dpi);
  EXPECT_EQ(Rows(crop),
            Stack({Repeat(9, kSolid), Repeat(3, std::string(20, '.')), Repeat(9, kSolid)}));
}

TEST(AnalyseBlobLineStructure, ASliverIsNotCutOffUnlessAFullLineFlanksTheGap) {
  Picture checks;
  for (int row = 0; row < 8; ++row) checks.push_back(row % 2 ? kChecksShifted : kChecks);
  const Picture sliver = Stack({{kSliver}, Repeat(3, kMarks), {kChecks}, checks});
  LabelMap kept = Draw(sliver);
  AnalyseBlobLineStructure(kept, 0.0, k10Dpi);
  EXPECT_EQ(Rows(kept), sliver);

  const Picture ruled = Stack({{kSliver}, Repeat(3, kMarks), {kSolid}, checks});
  LabelMap cut = Draw(ruled);
  AnalyseBlobLineStructure(cut, 0.0, k10Dpi);
  EXPECT_EQ(Rows(cut), Stack({{kSliver}, Repeat(3, std::string(20, '.')), {kSolid}, checks}));
}

// Two lines of text, 60 pixels wide, with a valley of 4 rows holding 4, 2, 1 and 4 specks of ink.
Picture WithValley(int rowsBelow) {
  const std::string solid(60, '#');
  Picture picture = Repeat(6, solid);
  for (const std::vector<int>& specks :
       std::vector<std::vector<int>>{{0, 15, 30, 45}, {5, 35}, {20}, {10, 25, 40, 55}}) {
    std::string row(60, 'x');
    for (int x : specks) row[x] = '#';
    picture.push_back(row);
  }
  return Stack({picture, Repeat(rowsBelow, solid)});
}

TEST(AnalyseBlobLineStructure, AWeakValleyBetweenTwoLinesIsCutOnlyAcrossTheMiddle) {
  // With 6 rows below, the mean ink per row is 731 / 16: a valley row may hold
  // round(4.57) = 5 specks, its core round(0.91) = 1, and the cut takes the rows of at most
  // round(1.83) = 2, rows 7 and 8. With 16 rows below, the valley ends at row 10, above the
  // middle row 13.
  struct Case {
    const char* what;
    int rowsBelow;
    std::vector<int> cutRows;
  };
  const Case cases[] = {
      {"across the middle", 6, {7, 8}},
      {"in the upper half", 16, {}},
  };
  for (const Case& c : cases) {
    const Picture picture = WithValley(c.rowsBelow);
    Picture expected = picture;
    for (int row : c.cutRows) expected[row] = std::string(60, '.');
    LabelMap crop = Draw(picture);
    AnalyseBlobLineStructure(crop, 0.0, k10Dpi);
    EXPECT_EQ(Rows(crop), expected) << c.what;
  }
}

TEST(AnalyseBlobLineStructure, InkOnEveryLineErasesNothing) {
  // A diagonal of ink in a field of marks: every row and every column meets one ink pixel.
  Picture picture = Repeat(12, std::string(12, 'x'));
  for (int i = 0; i < 12; ++i) picture[i][i] = '#';
  LabelMap crop = Draw(picture);
  AnalyseBlobLineStructure(crop, 0.0, k10Dpi);
  EXPECT_EQ(Rows(crop), picture);
}

}  // namespace
}  // namespace vesparol::zoning
