#include "zoning/blobs/admission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_rects.h"
#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::zoning {
namespace {

constexpr Resolution k75Dpi{75, 75};
// The span limit is round(8 * 0.75) = 6 pixels.
constexpr Resolution kSpanDpi{8, 8};

BlobRecord BlobWithBox(const Box& box) {
  BlobRecord blob;
  blob.m_box = box;
  return blob;
}

// A fifth of an inch at 75 dpi is 15 pixels; a margin of 1 adds one on either side.
TEST(BlobMinimumSize, NeedsAFifthOfAnInchPlusTheMargins) {
  EXPECT_TRUE(TestBlobMinimumSize(BlobWithBox({0, 17, 5, 22}), 1, k75Dpi));
  EXPECT_FALSE(TestBlobMinimumSize(BlobWithBox({0, 16, 5, 22}), 1, k75Dpi));
  EXPECT_FALSE(TestBlobMinimumSize(BlobWithBox({0, 17, 5, 21}), 1, k75Dpi));
  EXPECT_TRUE(TestBlobMinimumSize(BlobWithBox({0, 15, 0, 15}), 0, k75Dpi));
}

TEST(RunShapeCodeShare, TheFullMaskCountsTheLightestBand) {
  ByteMap levels = test::Draw({"0000", "8800", "0080"});
  const RunShape shape = test::DrawRuns({"####", "####", "####"});
  EXPECT_DOUBLE_EQ(MeasureRunShapeCodeShare(levels, shape, {0, 3}, 0xFF), 9.0 / 12);
  EXPECT_DOUBLE_EQ(MeasureRunShapeCodeShare(levels, shape, {0, 3}, 0x08), 3.0 / 12);
  EXPECT_DOUBLE_EQ(MeasureRunShapeCodeShare(levels, shape, {0, 3}, 0), 0);
  // Only the rows asked for, and only inside the map.
  EXPECT_DOUBLE_EQ(MeasureRunShapeCodeShare(levels, shape, {1, 9}, 0x08), 3.0 / 8);
  EXPECT_DOUBLE_EQ(MeasureRunShapeCodeShare(levels, shape, {3, 9}, 0xFF), 0);
}

// A shape of 20 x 100 pixels at 75 dpi, with `content` unclaimed pixels and `level` pixels of
// the background's level 0x20. An inch holds 75 * 75 = 5625 pixels, so 0.025 square inch is
// 140.6 pixels and 0.05 is 281.3.
struct DensityCase {
  int content;
  int level;
  bool container;
};

TEST(RunShapeDensity, ContainersHoldContentOnTheirBackgroundsLevel) {
  const DensityCase cases[] = {
      {140, 2000, false},  // Too little content, whatever the level.
      {141, 700, true},    // Level share 0.35.
      {141, 699, false},   // Below 0.35, and neither rich nor dense.
      {150, 400, false},   // Share 0.2, content 0.027 square inch, density 0.075.
      {282, 400, true},    // Share 0.2 and 0.05 square inch of content.
      {200, 400, true},    // Share 0.2 and density 0.1.
      {282, 399, false},
  };
  const Box box{0, 100, 0, 20};
  RunShape shape;
  for (int y = 0; y < 20; ++y) shape.AppendRun(y, {0, 100});
  for (const DensityCase& c : cases) {
    LabelMap labels({100, 20});
    ByteMap levels({100, 20});
    for (int i = 0; i < c.content; ++i) labels.Bytes()[i] = kLabelForeground;
    for (int i = 0; i < c.level; ++i) levels.Bytes()[1999 - i] = 0x20;
    EXPECT_EQ(TestRunShapeDensity(labels, shape, box.Rows(), levels, 0x20, k75Dpi), c.container)
        << c.content << " " << c.level;
  }
}

TEST(RunShapeDensity, AnEmptyShapeIsNoContainer) {
  const LabelMap labels({10, 10}, kLabelForeground);
  EXPECT_FALSE(TestRunShapeDensity(labels, {}, {0, 10}, ByteMap({10, 10}), 0xFF, k75Dpi));
}

LabelMap Transposed(const LabelMap& map) {
  LabelMap turned({map.Height(), map.Width()});
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) turned.At(y, x) = map.At(x, y);
  }
  return turned;
}

struct SpanCase {
  const char* what;
  std::vector<std::string> middle;
  bool clear;
};

TEST(MiddleHalfSpan, NoRunOrChainOfRunsSpansThreeQuartersOfAnInch) {
  const SpanCase cases[] = {
      {"a stroke of the limit", {"......", "..######...."}, false},
      {"a stroke one short", {"", "..#####....."}, true},
      {"a staircase", {"####........", "..####......", "....####....", "......####.."}, false},
      {"a staircase with a step missing",
       {"####........", "..####......", "............", "....####....", "......####.."},
       true},
      // The first line that links to a chain's start only links it; 0 to 7 is not counted.
      {"two lines", {"####........", "..#####....."}, true},
      {"three lines to the limit", {"####........", "..#####.....", "...###......"}, false},
      {"three lines one short", {"####........", "..#####.....", "...##......."}, true},
      // Of two longest runs the first starts the chain: from 4 to 7 the third line would widen it
      // to 4 to 10.
      {"the first of two longest runs", {"###.###.....", "..#####.....", "......####.."}, true},
  };
  for (const SpanCase& c : cases) {
    test::Picture rows(12, std::string(12, '.'));
    for (int i = 0; i < std::ssize(c.middle); ++i) {
      rows[3 + i] = (c.middle[i] + std::string(12, '.')).substr(0, 12);
    }
    const LabelMap map = test::Draw(rows);
    EXPECT_EQ(TestMiddleHalfSpan(map, Axis::kRows, kSpanDpi), c.clear) << c.what;
    EXPECT_EQ(TestMiddleHalfSpan(Transposed(map), Axis::kColumns, kSpanDpi), c.clear) << c.what;
  }
}

// Of three rows only rows 0 and 1 are the middle half.
TEST(MiddleHalfSpan, ThreeLinesExamineTheFirstTwo) {
  EXPECT_TRUE(
      TestMiddleHalfSpan(test::Draw({"......", "......", "######"}), Axis::kRows, kSpanDpi));
  EXPECT_FALSE(
      TestMiddleHalfSpan(test::Draw({"......", "######", "......"}), Axis::kRows, kSpanDpi));
  const LabelMap column = Transposed(test::Draw({"......", "######", "......"}));
  EXPECT_FALSE(TestMiddleHalfSpan(column, Axis::kColumns, kSpanDpi));
  EXPECT_TRUE(TestMiddleHalfSpan(column, Axis::kRows, kSpanDpi));
}

// A lone stroke of the limit, 6, down any of the middle half's 24 columns of a 48 by 10 map stops
// the estimate and one a pixel shorter does not, whether it starts in the first row, ends in the
// last or lies between. The columns are read sixteen at a time and then eight by one.
TEST(MiddleHalfSpan, AStrokeDownAnyMiddleColumnIsMeasured) {
  for (int x = 12; x < 36; ++x) {
    for (const int top : {0, 2, 4}) {
      for (const int length : {5, 6}) {
        if (top + length > 10) continue;
        LabelMap map({48, 10});
        for (int y = top; y < top + length; ++y) map.At(x, y) = kLabelForeground;
        EXPECT_EQ(TestMiddleHalfSpan(map, Axis::kColumns, kSpanDpi), length < 6)
            << "column " << x << ", rows " << top << " to " << top + length;
      }
    }
  }
}

// Columns are read all at once a row at a time, rows one by one: on a turned map the two must
// agree. Strokes down the columns up to a little past the limit, some of them going on in another
// label, which is not foreground, give both answers.
TEST(MiddleHalfSpan, ColumnsAnswerAsTheRowsOfTheTurnedMap) {
  vesparol::test::Noise noise(41);
  int clear = 0;
  for (int trial = 0; trial < 300; ++trial) {
    LabelMap map({noise.Between(1, 40), noise.Between(1, 24)});
    for (int x = 0; x < map.Width(); ++x) {
      for (int strokes = noise.Between(0, 2); strokes > 0; --strokes) {
        const int top = noise.Between(0, map.Height() - 1);
        const int bottom = std::min(map.Height(), top + noise.Between(1, 8));
        const int tail = std::min(map.Height(), bottom + (noise.Chance(40) ? 3 : 0));
        for (int y = top; y < tail; ++y)
          map.At(x, y) = y < bottom ? kLabelForeground : kLabelCurrent;
      }
    }
    const bool columnsClear = TestMiddleHalfSpan(map, Axis::kColumns, kSpanDpi);
    ASSERT_EQ(columnsClear, TestMiddleHalfSpan(Transposed(map), Axis::kRows, kSpanDpi))
        << "trial " << trial;
    clear += columnsClear;
  }
  EXPECT_GT(clear, 30);
  EXPECT_LT(clear, 270);
}

// One stroke down one column of a map 70 wide, whose middle half is columns 17 to 51: the
// columns are read sixteen at a time, so the stroke is put in the first block, the second and the
// three past them, against the first and the last row. Six pixels reach the limit, five do not.
TEST(MiddleHalfSpan, AStrokeIsSeenInEveryColumnOfTheMiddleHalf) {
  constexpr int kHeight = 12;
  for (const int x : {17, 32, 33, 48, 49, 51}) {
    for (const int top : {0, 3, kHeight - 6}) {
      for (const int length : {5, 6}) {
        LabelMap map({70, kHeight});
        for (int y = top; y < top + length; ++y) map.At(x, y) = kLabelForeground;
        EXPECT_EQ(TestMiddleHalfSpan(map, Axis::kColumns, kSpanDpi), length < 6)
            << "column " << x << ", rows " << top << " to " << top + length;
      }
    }
  }
}

// Two lines of marks set two apart, with one gap of four between words; the lines lie six rows
// apart, so every column gap is five long. Rows: eight gaps of 2 and two of 4, a mean of 2.4;
// columns: six gaps of 5. The row histogram is read: its first peak is at 2, its second at 4,
// holding 2 of the 10 gaps against 8 shorter ones.
LabelMap TwoLinesOfMarks() {
  test::Picture rows(16, std::string(20, '.'));
  rows[2] = "#..#..#....#..#..#..";
  rows[8] = rows[2];
  return test::Draw(rows);
}

// With the defaults {3, 3, 0}, the map gives the length along the lines and none across them,
// and the turned map gives it along the other axis.
void ExpectLengthAlong(const LabelMap& map, Axis lines, int length) {
  for (const bool turned : {false, true}) {
    const GapClosingLengths lengths =
        EstimateGapClosingLengths(turned ? Transposed(map) : map, {3, 3, 0}, kSpanDpi);
    const bool rows = (lines == Axis::kRows) != turned;
    EXPECT_EQ(rows ? lengths.rowLength : lengths.columnLength, length) << "turned " << turned;
    EXPECT_EQ(rows ? lengths.columnLength : lengths.rowLength, std::nullopt) << "turned " << turned;
  }
}

TEST(GapClosingLengths, ASecondPeakGivesTheLengthUpToIt) {
  ExpectLengthAlong(TwoLinesOfMarks(), Axis::kRows, 5);
}

struct EstimateCase {
  GapClosingDefaults defaults;
  std::optional<int> rowLength;
};

// The length is min(peak - 2 * dilation, 2 * default) + 1, kept only above the default.
TEST(GapClosingLengths, TheEstimateIsCappedAndMustBeatTheDefault) {
  const EstimateCase cases[] = {
      {{2, 2, 0}, 5},  // 2 * 2 + 1.
      {{1, 1, 0}, 3},  // 2 * 1 + 1, from a histogram of ten lengths.
      {{4, 4, 0}, 5},
      {{5, 5, 0}, std::nullopt},  // 5 is not above 5.
      {{3, 3, 1}, std::nullopt},  // 4 - 2 + 1 = 3.
  };
  const LabelMap map = TwoLinesOfMarks();
  for (const EstimateCase& c : cases) {
    const GapClosingLengths lengths = EstimateGapClosingLengths(map, c.defaults, kSpanDpi);
    EXPECT_EQ(lengths.rowLength, c.rowLength) << c.defaults.rowGapLimit;
    EXPECT_EQ(lengths.columnLength, std::nullopt);
  }
}

// A third line of marks with only short gaps: the peak of 2 gaps must hold a fifth as many as
// the shorter gaps, here 10 with two more gaps of 2 and 11 with three. Every column gap is
// still five long.
TEST(GapClosingLengths, ThePeakMustStandOutAgainstTheShorterGaps) {
  for (const char* third : {"#..#..#.............", "#..#..#..#.........."}) {
    LabelMap map = TwoLinesOfMarks();
    for (int x = 0; x < 20; ++x) {
      if (third[x] == '#') map.At(x, 14) = kLabelForeground;
    }
    const GapClosingLengths lengths = EstimateGapClosingLengths(map, {3, 3, 0}, kSpanDpi);
    EXPECT_EQ(lengths.rowLength.has_value(), third[9] == '.') << third;
  }
}

TEST(GapClosingLengths, AStrokeAcrossTheMiddleStopsTheEstimate) {
  LabelMap map = TwoLinesOfMarks();
  // Column 13 lies between two marks and in the middle half of the columns; its rows hold
  // nothing else, so no gap changes.
  for (int y = 9; y < 16; ++y) map.At(13, y) = kLabelForeground;
  EXPECT_EQ(EstimateGapClosingLengths(map, {3, 3, 0}, kSpanDpi).rowLength, std::nullopt);
}

// Rows and columns are counted by passes of their own, the columns all at once a row at a time:
// a map and the same map turned must give the same estimate along their own axes. Lines of marks
// two or, now and then, four apart, six rows between lines, some marks of another label, which is
// content as well; both sides pass sixteen so that whole blocks are read.
TEST(GapClosingLengths, TheTurnedMapGivesTheSameLengthAlongItsColumns) {
  vesparol::test::Noise noise(43);
  int estimated = 0;
  for (int trial = 0; trial < 60; ++trial) {
    LabelMap map({noise.Between(17, 60), noise.Between(16, 40)});
    for (int y = noise.Between(0, 3); y < map.Height(); y += 6) {
      for (int x = noise.Between(0, 2); x < map.Width(); x += noise.Chance(15) ? 5 : 3) {
        map.At(x, y) = noise.Chance(90) ? kLabelForeground : kLabelCurrent;
      }
    }
    const GapClosingLengths lengths = EstimateGapClosingLengths(map, {3, 3, 0}, kSpanDpi);
    const GapClosingLengths turned =
        EstimateGapClosingLengths(Transposed(map), {3, 3, 0}, kSpanDpi);
    ASSERT_EQ(lengths.rowLength, turned.columnLength) << "trial " << trial;
    ASSERT_EQ(lengths.columnLength, turned.rowLength) << "trial " << trial;
    estimated += lengths.rowLength.has_value();
  }
  EXPECT_GT(estimated, 10);
}

// Four lines of marks down columns 3, 11, 19 and 27, the last two a row lower, so that the
// columns are read in two blocks of sixteen whose lines differ. Along each line the marks lie
// three rows apart with two word gaps of four among nine gaps: 14 gaps of 2 and 4 of 4, a mean
// of 2.4. The rows hold two marks each, 7 apart, so the columns are read: the second peak is at
// 4, holding 4 of the 18 gaps against 14 shorter ones, and the length is 4 + 1.
TEST(GapClosingLengths, LinesInBothBlocksOfColumnsAreCountedAlongTheirOwnColumns) {
  LabelMap map({32, 36});
  for (const int row : {0, 3, 6, 9, 14, 17, 20, 25, 28, 31}) {
    for (const int x : {3, 11}) map.At(x, row) = kLabelForeground;
    for (const int x : {19, 27}) map.At(x, row + 1) = kLabelForeground;
  }
  ExpectLengthAlong(map, Axis::kColumns, 5);
}

TEST(GapClosingLengths, NoEstimateWithoutGaps) {
  const LabelMap empty({30, 30});
  const GapClosingLengths lengths = EstimateGapClosingLengths(empty, {3, 3, 1}, kSpanDpi);
  EXPECT_EQ(lengths.rowLength, std::nullopt);
  EXPECT_EQ(lengths.columnLength, std::nullopt);
  EXPECT_EQ(EstimateGapClosingLengths(LabelMap(), {3, 3, 1}, kSpanDpi).rowLength, std::nullopt);
}

}  // namespace
}  // namespace vesparol::zoning
