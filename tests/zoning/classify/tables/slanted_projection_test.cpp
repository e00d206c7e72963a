#include "zoning/classify/tables/slanted_projection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "regiontoolkit/rounding.h"
#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::zoning {
namespace {

using test::Draw;
using test::Rows;
using ::testing::ElementsAre;

struct Expected {
  int nonBackground;
  int foreground;
  int runCount;
  int longestRun;
  int longestRunStart;
  int shortestRun;
};

void ExpectRecords(const std::vector<ProfileLineStats>& records,
                   const std::vector<Expected>& expected) {
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t line = 0; line < records.size(); ++line) {
    SCOPED_TRACE(line);
    const ProfileLineStats& r = records[line];
    const Expected& e = expected[line];
    EXPECT_EQ(r.m_nonBackground, e.nonBackground);
    EXPECT_EQ(r.m_foreground, e.foreground);
    EXPECT_EQ(r.m_runCount, e.runCount);
    EXPECT_EQ(r.m_longestRun, e.longestRun);
    EXPECT_EQ(r.m_longestRunStart, e.longestRunStart);
    EXPECT_EQ(r.m_shortestRun, e.shortestRun);
    EXPECT_DOUBLE_EQ(
        r.m_ratio, e.nonBackground > 0 ? static_cast<double>(e.foreground) / e.nonBackground : 0.0);
  }
}

// '#' ink, 'o' paper, '.' outside the candidate.
TEST(SlantedProjection, WithoutSkewTheLinesAreTheRowsAndColumns) {
  const LabelMap mask = Draw({"##o#", "o..#", "####"});
  const SlantedLineFamilies lines = LaySlantedLines(mask.Bounds(), 0.0);
  ASSERT_EQ(lines.rows.count, 3);
  ASSERT_EQ(lines.columns.count, 4);
  ExpectRecords(ProjectSlantedProfile(mask, lines.rows, lines.columns.count),
                {{4, 3, 2, 2, 0, 1}, {2, 1, 1, 1, 3, 1}, {4, 4, 1, 4, 0, 4}});
  // Column 1: the outside parts its two ink pixels, and the second run replaces the first.
  ExpectRecords(ProjectSlantedProfile(mask, lines.columns, lines.rows.count),
                {{3, 2, 2, 1, 0, 1}, {2, 2, 1, 1, 2, 1}, {2, 1, 1, 1, 2, 1}, {3, 3, 1, 3, 0, 3}});
}

TEST(SlantedProjection, ARunCutByTheOutsideCountsOnlyWhenNoInkFollows) {
  const LabelMap replaced = Draw({"##.o###o"});
  ExpectRecords(ProjectSlantedProfile(replaced, LaySlantedLines(replaced.Bounds(), 0.0).rows, 8),
                {{7, 5, 1, 3, 4, 3}});
  const LabelMap kept = Draw({"###.oo"});
  ExpectRecords(ProjectSlantedProfile(kept, LaySlantedLines(kept.Bounds(), 0.0).rows, 6),
                {{5, 3, 1, 3, 0, 3}});
  const LabelMap outside = Draw({"...."});
  ExpectRecords(ProjectSlantedProfile(outside, LaySlantedLines(outside.Bounds(), 0.0).rows, 4),
                {{0, 0, 0, 0, 0, 4}});
}

// At a slope of 0.5 over a 4 x 4 window at (10, 20) the row frame runs from y - 0.5 x = 20 - 7 =
// 13 (corner (14, 20)) to 24 - 5 = 19 (corner (10, 24)): six row lines, the first crossing window
// column c at (10.5 + c) * 0.5 + (13 - 20 + 0.5) = -1.25 + 0.5 c, truncated toward zero to -1, 0,
// 0, 0. The column frame runs from x + 0.5 y = 20 to 26: six lines, the first crossing window row
// r at (20 - 10 + 0.5) - (20.5 + r) * 0.5 = 0.25 - 0.5 r, truncated to 0, 0, 0, -1.
TEST(SlantedProjection, SkewedLinesAreTruncatedTowardZero) {
  const SlantedLineFamilies lines = LaySlantedLines({10, 14, 20, 24}, std::atan(0.5));
  EXPECT_DOUBLE_EQ(lines.bounds.vmin, 13.0);
  EXPECT_DOUBLE_EQ(lines.bounds.vmax, 19.0);
  EXPECT_DOUBLE_EQ(lines.bounds.umin, 20.0);
  EXPECT_DOUBLE_EQ(lines.bounds.umax, 26.0);
  EXPECT_EQ(lines.rows.count, 6);
  EXPECT_EQ(lines.columns.count, 6);
  EXPECT_THAT(lines.rows.entries, ElementsAre(-1, 0, 0, 0));
  EXPECT_THAT(lines.columns.entries, ElementsAre(0, 0, 0, -1));

  // Crossings above the window are skipped: row line 0 meets only row 0 right of column 0, and
  // the last lines meet the window in a pixel or not at all.
  const LabelMap ink = Draw({"####", "####", "####", "####"});
  const std::vector<ProfileLineStats> rows = ProjectSlantedProfile(ink, lines.rows, 6);
  std::vector<int> rowPixels;
  for (const ProfileLineStats& row : rows) rowPixels.push_back(row.m_nonBackground);
  EXPECT_THAT(rowPixels, ElementsAre(3, 4, 4, 4, 1, 0));
  EXPECT_EQ(rows[0].m_longestRunStart, 1);
  EXPECT_EQ(rows[4].m_longestRunStart, 0);
  EXPECT_EQ(rows[5].m_shortestRun, 6);
  std::vector<int> columnPixels;
  for (const ProfileLineStats& column : ProjectSlantedProfile(ink, lines.columns, 6)) {
    columnPixels.push_back(column.m_nonBackground);
  }
  EXPECT_THAT(columnPixels, ElementsAre(3, 4, 4, 4, 1, 0));
}

// The lines laid the plain way: the frame from the four corners, the first crossing of each
// family from the window origin, then one slope per step, added up and truncated toward zero.
struct PlainLines {
  double rowMin = 0;
  double colMin = 0;
  int rowCount = 0;
  int columnCount = 0;
  std::vector<int> rowEntries;
  std::vector<int> columnEntries;
};

PlainLines LayPlainly(const Box& box, double skew) {
  const double t = std::tan(skew);
  const double x0 = box.x0;
  const double y0 = box.y0;
  const double x1 = box.x1;
  const double y1 = box.y1;
  const double rows[] = {y0 - x0 * t, y0 - x1 * t, y1 - x0 * t, y1 - x1 * t};
  const double columns[] = {x0 + y0 * t, x1 + y0 * t, x0 + y1 * t, x1 + y1 * t};
  PlainLines plain;
  plain.rowMin = *std::min_element(std::begin(rows), std::end(rows));
  plain.colMin = *std::min_element(std::begin(columns), std::end(columns));
  plain.rowCount = RoundHalfAway(*std::max_element(std::begin(rows), std::end(rows))) -
                   RoundHalfAway(plain.rowMin);
  plain.columnCount = RoundHalfAway(*std::max_element(std::begin(columns), std::end(columns))) -
                      RoundHalfAway(plain.colMin);
  double row = (x0 + 0.5) * t + (plain.rowMin - y0 + 0.5);
  for (int x = 0; x < box.Width(); ++x, row += t) plain.rowEntries.push_back(Truncate(row));
  double column = (plain.colMin - x0 + 0.5) - (y0 + 0.5) * t;
  for (int y = 0; y < box.Height(); ++y, column -= t) {
    plain.columnEntries.push_back(Truncate(column));
  }
  return plain;
}

// Truncation shows every rounding, so the lines must be laid to the last bit as above.
TEST(SlantedProjection, LinesAreLaidExactlyAsThePlainSum) {
  test::Noise noise(29);
  for (int trial = 0; trial < 1000; ++trial) {
    const int x0 = noise.Between(0, 2500);
    const int y0 = noise.Between(0, 3500);
    const Box box{x0, x0 + noise.Between(1, 400), y0, y0 + noise.Between(1, 400)};
    const double skew = noise.Between(-200000, 200000) * 1e-6;
    SCOPED_TRACE(::testing::Message() << trial << ": skew " << skew);
    const SlantedLineFamilies lines = LaySlantedLines(box, skew);
    const PlainLines plain = LayPlainly(box, skew);
    ASSERT_EQ(lines.bounds.vmin, plain.rowMin);
    ASSERT_EQ(lines.bounds.umin, plain.colMin);
    ASSERT_EQ(lines.rows.count, plain.rowCount);
    ASSERT_EQ(lines.columns.count, plain.columnCount);
    ASSERT_EQ(lines.rows.entries, plain.rowEntries);
    ASSERT_EQ(lines.columns.entries, plain.columnEntries);
  }
}

TEST(SlantedProjection, MarkingTurnsTheInkOfItsLinesIntoPaper) {
  LabelMap mask = Draw({"#.##", "####", "o###", "####"});
  const SlantedLineFamilies lines = LaySlantedLines(mask.Bounds(), std::atan(0.5));
  std::vector<LineClass> rowClasses(lines.rows.count, LineClass::LINE_DENSE);
  rowClasses[1] = LineClass::LINE_RULE;
  MarkSlantedLines(mask, lines.rows, rowClasses, LineClass::LINE_RULE);
  // Row line 1 crosses (0, 0) and the rest of row 1.
  EXPECT_THAT(Rows(mask), ElementsAre("o.##", "#ooo", "o###", "####"));

  std::vector<LineClass> columnClasses(lines.columns.count, LineClass::LINE_DENSE);
  columnClasses[3] = LineClass::LINE_RULE;
  MarkSlantedLines(mask, lines.columns, columnClasses, LineClass::LINE_RULE);
  // Column line 3 crosses column 3 on rows 0 to 2 and column 2 on row 3.
  EXPECT_THAT(Rows(mask), ElementsAre("o.#o", "#ooo", "o##o", "##o#"));
}

// The measures of the lines visit the same pixels as the walk along each line.
TEST(SlantedProjection, MeasuresAgreeWithTheProjectionAndSkipOneClass) {
  for (const double slope : {0.0, 0.013, -0.04, 0.3}) {
    SCOPED_TRACE(slope);
    test::Noise noise(17);
    LabelMap mask({37, 23});
    for (std::uint8_t& pixel : mask.Bytes()) pixel = static_cast<Label>(noise.Between(0, 2));
    const SlantedLineFamilies lines = LaySlantedLines({5, 42, 9, 32}, std::atan(slope));
    for (const SlantedLines* family : {&lines.rows, &lines.columns}) {
      const std::vector<ProfileLineStats> records = ProjectSlantedProfile(mask, *family, 1);
      std::vector<LineClass> classes(records.size(), LineClass::LINE_DENSE);
      classes[family->count / 2] = LineClass::LINE_RULE;
      const std::vector<ProfileBin> bins =
          MeasureSlantedLines(mask, *family, classes, LineClass::LINE_RULE);
      ASSERT_EQ(bins.size(), records.size());
      int pixels = 0;
      for (std::size_t line = 0; line < bins.size(); ++line) {
        pixels += records[line].m_nonBackground;
        const bool skipped = classes[line] == LineClass::LINE_RULE;
        EXPECT_EQ(bins[line].shapeCount, skipped ? 0 : records[line].m_nonBackground);
        EXPECT_EQ(bins[line].darkCount, skipped ? 0 : records[line].m_foreground);
        EXPECT_EQ(bins[line].darkShare, skipped ? 0 : records[line].m_ratio);
      }
      int inside = 0;
      for (const std::uint8_t pixel : mask.Bytes()) inside += pixel != kLabelBackground;
      EXPECT_EQ(pixels, inside);
    }
  }
}

}  // namespace
}  // namespace vesparol::zoning
