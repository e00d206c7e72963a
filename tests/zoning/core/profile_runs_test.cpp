#include "zoning/core/profile_runs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regiontoolkit/painting.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

using ::testing::DoubleEq;
using ::testing::Optional;

constexpr Resolution kDpi{75, 75};

// Plateaus of `height` and `width` bins, `width` bins apart and from the ends.
std::vector<double> Plateaus(const std::vector<double>& heights, int width) {
  std::vector<double> values(width, 0);
  for (const double height : heights) {
    values.insert(values.end(), width, height);
    values.insert(values.end(), width, 0);
  }
  return values;
}

TEST(ScanPeakThresholds, TooFewStepsOrRoomForNoPeakFindNothing) {
  const std::vector<double> lines = Plateaus({0.5, 0.5, 0.5}, 3);
  EXPECT_EQ(ScanPeakThresholds(lines, 2, 0.014, kDpi), std::nullopt);
  EXPECT_EQ(ScanPeakThresholds(lines, 0, 0.25, kDpi), std::nullopt);
  EXPECT_EQ(ScanPeakThresholds(std::vector<double>{0.5}, 2, 0.25, kDpi), std::nullopt);
  EXPECT_EQ(ScanPeakThresholds(lines, 2, 0.02, kDpi), std::nullopt) << "both steps are ends";
}

// Up to a floor of 0.06 a faint line joins the two strong ones, all equally wide and spaced: the
// score 3 is the best, and 0.06 the highest floor that has it.
TEST(ScanPeakThresholds, TakesTheHighestFloorWithTheMostRegularLines) {
  EXPECT_THAT(ScanPeakThresholds(Plateaus({0.5, 0.065, 0.5}, 3), 2, 0.25, kDpi),
              Optional(DoubleEq(0.06)));
}

// The same lines at every floor: the best is the last step, which is never taken.
TEST(ScanPeakThresholds, AFloorAtTheEndOfTheScanIsNotTaken) {
  EXPECT_EQ(ScanPeakThresholds(Plateaus({0.5, 0.5, 0.5}, 3), 2, 0.25, kDpi), std::nullopt);
}

// Widths 3, 3 and 9 spread by 6 / 9 > 0.27 and by more than 4 bins up to 0.06; above that only
// the two narrow lines remain, and their steps are all alike.
TEST(ScanPeakThresholds, StepsWithLinesOfMixedWidthsDoNotCount) {
  std::vector<double> values = Plateaus({0.5, 0.5}, 3);
  values.insert(values.end(), 9, 0.065);
  values.insert(values.end(), 3, 0);
  EXPECT_EQ(ScanPeakThresholds(values, 2, 0.25, kDpi), std::nullopt);
}

// Three lines of `width` at a pitch of 10 and a faint fourth 14 after them.
std::vector<double> LinesAtALoosePitch(int width) {
  std::vector<double> values;
  for (const int start : {3, 13, 23, 37}) {
    values.resize(start, 0);
    values.insert(values.end(), width, start == 37 ? 0.065 : 0.5);
  }
  values.resize(values.size() + 3, 0);
  return values;
}

// Up to a floor of 0.06 the four pitches spread by 4 / 14, too far for lines of any thickness but
// near enough for three or more of text thickness: lines of 5 bins at 75 dpi are 0.066 inch thick,
// lines of 4 only 0.053. Above 0.06 the three strong lines score 3 at every step, the four lines
// only 4 * (1 - 4 / 14), so the four are chosen for their count.
TEST(ScanPeakThresholds, ALooserPitchPassesForThreeOrMoreLinesOfTextThickness) {
  EXPECT_THAT(ScanPeakThresholds(LinesAtALoosePitch(5), 2, 0.25, kDpi), Optional(DoubleEq(0.06)));
  EXPECT_EQ(ScanPeakThresholds(LinesAtALoosePitch(4), 2, 0.25, kDpi), std::nullopt)
      << "the best floor is the last";
}

constexpr int kTenDpi = 10;

ProfileLine Line(Range bins, int regionPixels, int lineIndex = 0, bool wide = false) {
  return {.bins = bins, .regionPixels = regionPixels, .lineIndex = lineIndex, .wide = wide};
}

// Stripes of one bin at the given positions in 30 bins of no ink.
std::vector<double> Stripes(const std::vector<int>& positions) {
  std::vector<double> ratios(30, 0);
  for (const int position : positions) ratios[position] = 1;
  return ratios;
}

// At 10 dpi 100 pixels make a square inch. A later line with uniform widths skips the component
// test, so only the stripes decide.
TEST(MeasureProfileRuns, EvenlySpacedStripesInASquareInchAreNotText) {
  const LabelMap window({4, 4}, kLabelCurrent);
  EXPECT_TRUE(MeasureProfileRuns(Line({0, 30}, 100, 1), Stripes({5, 15, 25}), window, kTenDpi));
  EXPECT_FALSE(MeasureProfileRuns(Line({0, 30}, 99, 1), Stripes({5, 15, 25}), window, kTenDpi))
      << "smaller than a square inch";
  EXPECT_FALSE(MeasureProfileRuns(Line({0, 30}, 100, 1), Stripes({5, 10, 25}), window, kTenDpi))
      << "spacings 5 and 15";
  EXPECT_FALSE(MeasureProfileRuns(Line({0, 30}, 100, 1), Stripes({5, 15}), window, kTenDpi));
  EXPECT_FALSE(MeasureProfileRuns(Line({0, 20}, 100, 1), Stripes({5, 15, 25}), window, kTenDpi))
      << "the third stripe lies outside the line";
}

// A window of 40 x 40 with 25 inked squares of 3 x 3 on a pitch of 8: as many pieces as cells
// of two line thicknesses (4 bins), inked 0.14.
LabelMap Words() {
  LabelMap window({40, 40}, kLabelCurrent);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
          window.At(2 + 8 * column + x, 2 + 8 * row + y) = kLabelForeground;
      }
    }
  }
  return window;
}

TEST(MeasureProfileRuns, ManySmallPiecesAreText) {
  EXPECT_FALSE(
      MeasureProfileRuns(Line({0, 4}, 1600), std::vector<double>(40, 0), Words(), kTenDpi));
}

// One square of 10 x 10 is one piece where 25 were expected, inked 0.0625.
TEST(MeasureProfileRuns, AWindowOfTooFewPiecesForItsInkIsNotText) {
  LabelMap window({40, 40}, kLabelCurrent);
  PaintRunShape(window, test::BoxShape({5, 15, 5, 15}).m_runs, kLabelForeground);
  EXPECT_TRUE(MeasureProfileRuns(Line({0, 4}, 1600), std::vector<double>(40, 0), window, kTenDpi));
}

// A solid square of 12 x 12 and a speck, with one piece expected for a line of 20 bins. The rest
// of the region, 1600 - 144 pixels, holds one pixel of ink.
LabelMap Blot() {
  LabelMap window({40, 40}, kLabelCurrent);
  PaintRunShape(window, test::BoxShape({5, 17, 5, 17}).m_runs, kLabelForeground);
  window.At(30, 30) = kLabelForeground;
  return window;
}

TEST(MeasureProfileRuns, ASolidBlotInAnEmptyRegionIsNotText) {
  const std::vector<double> noInk(40, 0);
  EXPECT_TRUE(MeasureProfileRuns(Line({0, 20}, 1600), noInk, Blot(), kTenDpi));
  EXPECT_FALSE(MeasureProfileRuns(Line({0, 20}, 288), noInk, Blot(), kTenDpi))
      << "the rest is no larger than the blot";
  EXPECT_FALSE(MeasureProfileRuns(Line({0, 20}, 1600, 1), noInk, Blot(), kTenDpi))
      << "a later line of uniform widths is not tested";
  EXPECT_TRUE(MeasureProfileRuns(Line({0, 20}, 1600, 1, true), noInk, Blot(), kTenDpi));
}

// A line under 0.18 inch in a window inked at least 0.1 is taken as it is.
TEST(MeasureProfileRuns, AThinLineInAWellInkedWindowNeedsNoComponentTest) {
  LabelMap window({40, 40}, kLabelCurrent);
  PaintRunShape(window, test::BoxShape({0, 40, 0, 17}).m_runs, kLabelForeground);
  EXPECT_TRUE(MeasureProfileRuns(Line({0, 4}, 1600), std::vector<double>(40, 0), window, kTenDpi));
  EXPECT_FALSE(MeasureProfileRuns(Line({0, 1}, 1600), std::vector<double>(40, 0), window, kTenDpi));
}

}  // namespace
}  // namespace vesparol::zoning
