#include "zoning/core/line_profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

using ::testing::DoubleEq;
using ::testing::FieldsAre;

constexpr Resolution kDpi{75, 75};
constexpr Size kImage{340, 170};
// The record's own level, the lightest; its code in the level map.
constexpr int kPaperLevel = 8;
constexpr std::uint8_t kPaperCode = 0x01;
constexpr std::uint8_t kInkCode = 0xFF;

// Six lines of text, each a row of eleven words of 20 x `thickness` pixels six apart, at a
// pitch of 20 rows. The region's box holds 10 pixels of paper above and below them, and 4 to the
// left of the first word.
constexpr Box kTextBox{20, 320, 20, 150};
constexpr int kLines = 6;
constexpr int kWordsPerLine = 11;
constexpr int kWordWidth = 20;

struct Page {
  ZoningState state;

  explicit Page(int thickness = 10, double slope = 0) {
    state.m_resolution = kDpi;
    state.m_gray = ByteMap(kImage, 200);
    state.m_levelCount = kLevelCount;
    state.m_levelMap = ByteMap(kImage, kPaperCode);
    for (int line = 0; line < kLines; ++line) {
      for (int word = 0; word < kWordsPerLine; ++word) {
        const int left = kTextBox.x0 + 4 + 26 * word;
        for (int x = left; x < left + kWordWidth; ++x) {
          const int top = kTextBox.y0 + 10 + 20 * line + static_cast<int>(std::floor(x * slope));
          for (int y = top; y < top + thickness; ++y) state.m_levelMap.At(x, y) = kInkCode;
        }
      }
    }
  }

  template <typename Record>
  static Record Shape(const Box& box, int level) {
    Record record;
    record.ReplaceShape(test::BoxShape(box));
    record.m_level = level;
    return record;
  }

  RegionRecord& AddRegion(const Box& box = kTextBox) {
    return state.m_regions.emplace_back(Shape<RegionRecord>(box, kPaperLevel));
  }

  // Blob 0 is the page's level blob that contains the text blob.
  BlobRecord& AddTextBlob() {
    BlobRecord& page = state.m_blobs.emplace_back(Shape<BlobRecord>(kImage.Bounds(), kPaperLevel));
    page.m_isLevelBlob = true;
    page.m_parent = kNone;
    return state.m_blobs.emplace_back(Shape<BlobRecord>(kTextBox, kPaperLevel));
  }
};

TEST(MeasureRegionLines, CountsTheLinesOfDrawnText) {
  Page page;
  page.AddRegion();
  const RegionLines lines = MeasureRegionLines(page.state, 0);
  EXPECT_THAT(static_cast<const LineMeasures&>(lines), FieldsAre(6, 10, 10, 10.0));
  EXPECT_THAT(lines.inkDensity, DoubleEq(6.0 * 10 * 11 * 20 / (300 * 130)));
  EXPECT_EQ(lines.longestRun, kWordWidth);
  EXPECT_THAT(lines.meanRun, DoubleEq(kWordWidth));
  EXPECT_EQ(lines.runEdges, 2 * 6 * 10 * 11);
}

TEST(MeasureRegionLines, FollowsTheSkewOfTheRegion) {
  const double slope = 0.05;  // 15 rows over the width of the lines: a line and a half.
  Page page(10, slope);
  RegionRecord& region = page.AddRegion({20, 320, 20, 170});
  region.m_skew = std::atan(slope);
  const RegionLines lines = MeasureRegionLines(page.state, 0);
  EXPECT_EQ(lines.lineCount, 6);
  EXPECT_GE(lines.minLineWidth, 10);
  EXPECT_LE(lines.maxLineWidth, 12);
}

// Across the text the eleven words, 20 columns wide, stand in for lines.
TEST(MeasureRegionLines, AnOrientationOf90DegreesProjectsAcrossTheColumns) {
  Page page;
  page.AddRegion().m_orientation = 90;
  EXPECT_THAT(static_cast<const LineMeasures&>(MeasureRegionLines(page.state, 0)),
              FieldsAre(11, 20, 20, 20.0));
}

// A second region over the last two lines takes their pixels, unless it is left out.
TEST(MeasureRegionLines, PixelsOfOverlappingRegionsLeaveTheMeasurement) {
  for (const bool excluded : {false, true}) {
    Page page;
    page.AddRegion();
    page.AddRegion({20, 320, 105, 150}).m_excluded = excluded;
    EXPECT_EQ(MeasureRegionLines(page.state, 0).lineCount, excluded ? 6 : 4) << excluded;
  }
}

TEST(MeasureRegionLines, ARecordThatCannotBeMeasuredGivesZeros) {
  Page page;
  page.AddRegion().m_parent = kNone;
  page.AddRegion({50, 50, 30, 60});
  for (const int i : {0, 1, 2, kNone}) {
    const RegionLines lines = MeasureRegionLines(page.state, i);
    EXPECT_EQ(lines.lineCount, 0) << i;
    EXPECT_EQ(lines.inkDensity, 0) << i;
    EXPECT_EQ(lines.runEdges, 0) << i;
    EXPECT_EQ(MeasureRegionLinesEx(page.state, i, 6), std::nullopt) << i;
  }
}

// Ink is a level other than the record's own: with the record at the ink's level the paper is
// its ink.
TEST(MeasureRegionLines, InkIsWhatDiffersFromTheRecordsLevel) {
  Page page;
  page.AddRegion().m_level = 1;
  const RegionLines lines = MeasureRegionLines(page.state, 0);
  EXPECT_THAT(lines.inkDensity, DoubleEq(1 - 6.0 * 10 * 11 * 20 / (300 * 130)));
  EXPECT_EQ(lines.longestRun, 300);
}

TEST(MeasureBlobLines, CountsTheLinesAtAMultipleOf180Degrees) {
  for (const int angle : {0, 180, -180}) {
    Page page;
    page.AddTextBlob();
    const BlobLines lines = MeasureBlobLines(page.state, 1, angle);
    EXPECT_THAT(static_cast<const LineMeasures&>(lines), FieldsAre(6, 10, 10, 10.0)) << angle;
  }
  for (const int angle : {90, 270}) {
    Page page;
    page.AddTextBlob();
    EXPECT_EQ(MeasureBlobLines(page.state, 1, angle).lineCount, kWordsPerLine) << angle;
  }
}

// Every counted pixel is followed by one passed over: on a line the even columns of the window,
// where 10 of each word's 20 columns and 3 of each gap's 6 lie, and 2 of the 4 before the first.
TEST(MeasureBlobLines, CountsEveryOtherPixelOfALine) {
  Page page;
  page.AddTextBlob();
  const BlobLines lines = MeasureBlobLines(page.state, 1, 0);
  EXPECT_THAT(lines.inkDensity, DoubleEq(60 * 11.0 * 10 / (130 * 150)));
}

TEST(MeasureBlobLines, ABlobWithoutAContainerIsNotMeasured) {
  Page page;
  page.AddTextBlob().m_parent = kNone;
  EXPECT_THAT(static_cast<const LineMeasures&>(MeasureBlobLines(page.state, 1, 0)),
              FieldsAre(0, 0, 0, 0.0));
}

// Smoothed over 2 bins for 6 expected lines, lines of 10 rows rise over 12; 0.16 inch is thin
// enough, 16 rows (0.21 inch) are not.
TEST(MeasureRegionLinesEx, TellsWhetherTheLinesAreEvenAndThin) {
  for (const int thickness : {10, 14}) {
    Page page(thickness);
    page.AddRegion();
    const std::optional<LineEvenness> evenness = MeasureRegionLinesEx(page.state, 0, 6);
    ASSERT_TRUE(evenness.has_value());
    EXPECT_THAT(*evenness, FieldsAre(thickness == 10, 6, 0)) << thickness;
  }
}

std::vector<ProfileBin> Profile(const std::vector<int>& widths, int dark) {
  std::vector<ProfileBin> bins(6, {100, 0, 0});
  for (const int width : widths) {
    bins.insert(bins.end(), width, {100, dark, dark / 100.0});
    bins.insert(bins.end(), 6, {100, 0, 0});
  }
  return bins;
}

// At 75 dpi a line of up to 5 bins can be faint, and one of 5 whose bins are all inked is not.
// Widths 5 and 7 spread by 0.4, 5 and 8 by 0.6.
TEST(AnalyseLineProfileEx, LinesUpTo1Point4TimesTheTypicalAreEven) {
  EXPECT_THAT(AnalyseLineProfileEx(Profile({5, 7}, 80), true, 0, kDpi), FieldsAre(true, 2, 0));
  EXPECT_THAT(AnalyseLineProfileEx(Profile({5, 8}, 80), true, 0, kDpi), FieldsAre(false, 2, 0));
  EXPECT_THAT(AnalyseLineProfileEx(Profile({3, 8}, 80), true, 0, kDpi), FieldsAre(true, 1, 1))
      << "a faint line and a single full one";
  EXPECT_THAT(AnalyseLineProfileEx(Profile({}, 80), true, 0, kDpi), FieldsAre(false, 0, 0));
}

// At 10 dpi nothing is smoothed. The first peak stops above 0.25, which the second, lower one
// takes up to the first one's claim: widths 4 and 3 touch and give a line of 7, and the first
// part's own 4 stays among the extremes.
TEST(AnalyseLineProfile, TouchingPeaksAreOneLine) {
  std::vector<ProfileBin> bins;
  for (const int dark : {80, 80, 80, 80, 25, 60, 60, 10}) bins.push_back({100, dark, dark / 100.0});
  const LabelMap window;
  EXPECT_THAT(AnalyseLineProfile(bins, false, window, true, {10, 10}), FieldsAre(1, 7, 4, 7.0));
}

}  // namespace
}  // namespace vesparol::zoning
