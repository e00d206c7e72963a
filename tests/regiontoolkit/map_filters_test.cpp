/*
 * Checks the label map filters on small drawn pictures and, over random maps, against plain
 * versions that work on one line at a time. A Filter changes a whole LabelMap in place; a
 * LineFilter changes one row or column that AlongLines copies out and writes back. In the pictures
 * '.' is background, '#' foreground, 'o' kLabelCurrent, 'x' kLabelMark, and a digit stands for the
 * label of that value.
 */
#include "regiontoolkit/map_filters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::test {
namespace {

using Filter = std::function<void(LabelMap&)>;

Picture Filtered(const Picture& picture, const Filter& filter) {
  LabelMap map = Draw(picture);
  filter(map);
  return Rows(map);
}

// Swaps rows and columns, so that applying it twice gives the picture back. The first row sets the
// number of columns: there must be one, and no other row may be longer.
Picture Transposed(const Picture& picture) {
  Picture columns(picture.front().size());
  for (const std::string& row : picture) {
    for (int x = 0; x < std::ssize(row); ++x) columns[x] += row[x];
  }
  return columns;
}

// Tries the line as three equal rows, and as three equal columns.
void ExpectOnBothAxes(const Filter& alongRows, const Filter& alongColumns,
                      const std::string& before, const std::string& after) {
  // With three equal lines, runs across the lines are 3 long and have no gaps. That is above the
  // limit of 2 used with most filters, so one that works on both axes shows only what it does
  // along the line.
  EXPECT_EQ(Filtered(Picture(3, before), alongRows), Picture(3, after));
  EXPECT_EQ(Transposed(Filtered(Transposed(Picture(3, before)), alongColumns)), Picture(3, after));
}

TEST(MapFilters, SomeLimitsIncludeEqualityAndOthersDoNot) {
  constexpr int kLimit = 2;
  // Reaches past the map on every side, so the filters have to clip it.
  constexpr Box kAll{-99, 99, -99, 99};
  const Filter closeScaled = [&](LabelMap& map) {
    // At 50 dpi the limit is 2 pixels, and a gap must be smaller than that: the gap of 1 closes
    // and the gap of 2 stays, while CloseRowGaps with a limit of 2 closes both.
    CloseRowGapsScaled(map, kAll, kLabelForeground, {50, 50});  // 0.04 inch is the limit.
  };
  const Filter drop = [&](LabelMap& map) { DropShortRuns(map, kLimit); };
  // Run filters differ on the run of exactly 2 pixels: "drop" takes it along with the single ones,
  // while "remove" and "replace" leave it.
  const struct {
    const char* name;
    Filter alongRows;
    Filter alongColumns;
    const char* before;
    const char* after;
  } cases[] = {
      {"close", [&](LabelMap& map) { CloseRowGaps(map, kLimit); },
       [&](LabelMap& map) { CloseColumnGaps(map, kLimit); },  //
       ".#.#.o#...#.", ".######...#."},
      {"close in a rectangle", [&](LabelMap& map) { CloseRowGapsInRect(map, kAll, kLimit); },
       [&](LabelMap& map) { CloseColumnGapsInRect(map, kAll, kLimit); },  //
       ".#.#.o#...#.", ".######...#."},
      {"close scaled", closeScaled, closeScaled,  //
       ".#.#.o#...#.", ".###.o#...#."},
      {"drop", drop, drop,  //
       "#.##o###.#", "....o###.."},
      {"remove", [&](LabelMap& map) { RemoveShortRunsInRect(map, kAll, kLimit, 0); },
       [&](LabelMap& map) { RemoveShortRunsInRect(map, kAll, 0, kLimit); },  //
       "#.##o###.#", "..##o###.."},
      {"replace", [&](LabelMap& map) { ReplaceShortRowRuns(map, kLabelMark, kLimit); },
       [&](LabelMap& map) { ReplaceShortColumnRuns(map, kLabelMark, kLimit); },  //
       "#.##o###.#", "x.##o###.x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectOnBothAxes(c.alongRows, c.alongColumns, c.before, c.after);
  }
}

// A line of the value with gaps up to the limit filled, the plain way.
std::string ClosedLine(std::string line, char value, int limit) {
  // -1 means that no pixel of the value has been seen yet, so the stretch before the first one is
  // left alone, as is the one after the last.
  int last = -1;
  for (int i = 0; i < std::ssize(line); ++i) {
    if (line[i] != value) continue;
    // Pixels at 3 and 6 have 6 - 3 - 1 = 2 others between them. Those are overwritten whatever
    // their label.
    if (last >= 0 && i - last - 1 <= limit) {
      for (int j = last + 1; j < i; ++j) line[j] = value;
    }
    last = i;
  }
  return line;
}

// Wide enough for eight pixels at a time, with other labels among the gaps.
TEST(MapFilters, GapsCloseInWideMapsAsLineByLine) {
  std::uint32_t seed = 3;
  const char pixels[] = {'.', '.', '.', '#', 'o'};
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    // 21 and 11 are not multiples of eight, so both directions also leave a remainder to handle.
    Picture picture(11, std::string(21, '.'));
    for (std::string& row : picture) {
      for (char& pixel : row) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a short cycle, so the higher ones pick the
        // pixel. The fixed seed gives the same pictures on every run.
        pixel = pixels[(seed >> 16) % 5];
      }
    }
    const int limit = 1 + trial % 4;
    Picture expected;
    for (const std::string& row : picture) expected.push_back(ClosedLine(row, '#', limit));
    EXPECT_EQ(Filtered(picture, [&](LabelMap& map) { CloseRowGaps(map, limit); }), expected);
    EXPECT_EQ(Transposed(Filtered(Transposed(picture),
                                  [&](LabelMap& map) { CloseColumnGaps(map, limit); })),
              expected);
  }
}

// ---- The plain forms of the filters, a line at a time, beside which the fast ones are tried.

using Line = std::vector<std::uint8_t>;
using LineFilter = std::function<void(Line&)>;

void FillPositions(Line& line, int start, int end, Label fill) {
  for (int i = start; i < end; ++i) line[i] = fill;
}

// Gaps between two pixels of `value` of at most `limit` become `fill`, and with `toLineEnd` so
// does the gap after the last.
void CloseGapsPlainly(Line& line, Label value, int limit, Label fill, bool toLineEnd) {
  const int length = std::ssize(line);
  int last = kNone;
  for (int i = 0; i < length; ++i) {
    if (line[i] != value) continue;
    // The filled pixels all lie before i, so even a fill equal to the value can't affect the gaps
    // found later.
    if (last != kNone && i - last - 1 <= limit) FillPositions(line, last + 1, i, fill);
    last = i;
  }
  // A last pixel at 6 in a line of 10 leaves a gap of 3. A line without the value has no such gap
  // and stays as it is.
  if (toLineEnd && last != kNone && length - last - 1 <= limit) {
    FillPositions(line, last + 1, length, fill);
  }
}

// Runs of the foreground for which `isShort(length)` holds become `fill`.
void ReplaceRunsPlainly(Line& line, Label fill, const std::function<bool(int)>& isShort) {
  const int length = std::ssize(line);
  for (int start = 0; start < length;) {
    int end = start;
    while (end < length && line[end] == kLabelForeground) ++end;
    if (end > start && isShort(end - start)) FillPositions(line, start, end, fill);
    // Where no run starts, `end` equals `start`, and the max moves on by one pixel; without it the
    // loop would stand still.
    start = std::max(end, start + 1);
  }
}

// The background between the first and the last other pixel becomes `fill`.
void FillSpanPlainly(Line& line, Label fill) {
  int first = kNone;
  int last = kNone;
  for (int i = 0; i < std::ssize(line); ++i) {
    if (line[i] == kLabelBackground) continue;
    if (first == kNone) first = i;
    last = i;
  }
  // Other labels between the two ends are kept. In a line of background alone both ends are kNone,
  // so the loop does not run.
  for (int i = first + 1; i < last; ++i) {
    if (line[i] == kLabelBackground) line[i] = fill;
  }
}

// Runs the line filter over each row or each column of the rectangle's part inside the map.
void AlongLines(LabelMap& map, Axis axis, const Box& rect, const LineFilter& filter) {
  // Clipping comes first, so a run or gap that goes on beyond the rectangle is measured only by
  // its part inside.
  const Box box = Intersection(rect, map.Bounds());
  if (box.IsEmpty()) return;
  const bool rows = axis == Axis::kRows;
  // Returns a reference, so that the same lambda reads the line out and writes it back. `line` is
  // y for rows and x for columns.
  const auto pixel = [&](int line, int position) -> std::uint8_t& {
    return rows ? map.At(position, line) : map.At(line, position);
  };
  const Range lines = rows ? Range{box.y0, box.y1} : Range{box.x0, box.x1};
  const Range positions = rows ? Range{box.x0, box.x1} : Range{box.y0, box.y1};
  for (int at = lines.start; at < lines.end; ++at) {
    Line line;
    for (int i = positions.start; i < positions.end; ++i) line.push_back(pixel(at, i));
    filter(line);
    // Index 0 of the line is positions.start, hence the shift. The filter must keep the line's
    // length.
    for (int i = positions.start; i < positions.end; ++i) pixel(at, i) = line[i - positions.start];
  }
}

// Mostly foreground and background, in a share that differs from map to map so that both long
// runs and long gaps occur, and now and then any other byte.
LabelMap RandomMap(Noise& noise) {
  LabelMap map({noise.Between(1, 40), noise.Between(1, 40)});
  const int foregroundPercent = noise.Between(5, 95);
  for (std::uint8_t& pixel : map.Bytes()) {
    if (noise.Chance(10)) {
      pixel = static_cast<std::uint8_t>(noise.Between(0, 255));
    } else {
      pixel = noise.Chance(foregroundPercent) ? kLabelForeground : kLabelBackground;
    }
  }
  return map;
}

// The rectangle may begin up to 3 pixels outside the map, run past its far side, lie wholly beyond
// it or be empty, so clipping is tried as well.
Box RandomRect(Noise& noise, const LabelMap& map) {
  const int x0 = noise.Between(-3, map.Width());
  const int y0 = noise.Between(-3, map.Height());
  return {x0, x0 + noise.Between(0, map.Width() + 3), y0, y0 + noise.Between(0, map.Height() + 3)};
}

Label RandomLabel(Noise& noise) {
  // Half of the draws come from this list, because a fill equal to foreground or background can
  // change what the next pass sees, and one draw among 256 would rarely hit it.
  const Label usual[] = {kLabelBackground, kLabelForeground, kLabelCurrent, kLabelMark, 0xFF};
  return noise.Chance(50) ? usual[noise.Between(0, 4)] : static_cast<Label>(noise.Between(0, 255));
}

TEST(MapFilters, EachFilterDoesWhatItsPlainFormDoes) {
  Noise noise(11);
  for (int trial = 0; trial < 600; ++trial) {
    const LabelMap map = RandomMap(noise);
    const Box rect = noise.Chance(25) ? map.Bounds() : RandomRect(noise, map);
    // The limits run from 0 to one more than the longest possible run, so both ends of the range
    // come up.
    const int rowLimit = noise.Between(0, map.Width() + 1);
    const int columnLimit = noise.Between(0, map.Height() + 1);
    const Label value = RandomLabel(noise);
    const bool toLineEnd = noise.Chance(50);
    // With a limit of 2, a run of 2 pixels is short for atMost but not for shorterThan. Each case
    // below must use the form its filter follows.
    const auto atMost = [](int limit) { return [limit](int length) { return length <= limit; }; };
    const auto shorterThan = [](int limit) {
      return [limit](int length) { return length < limit; };
    };
    const struct {
      const char* name;
      Filter fast;
      // A null line filter means that the fast one leaves this axis alone.
      LineFilter plainRows;
      LineFilter plainColumns;
      // The part of the map the plain form works on: the whole map for filters that take no
      // rectangle.
      Box rect;
    } cases[] = {
        {"close rows", [&](LabelMap& m) { CloseRowGapsInRect(m, rect, rowLimit); },
         [&](Line& l) { CloseGapsPlainly(l, kLabelForeground, rowLimit, kLabelForeground, false); },
         nullptr, rect},
        {"close columns", [&](LabelMap& m) { CloseColumnGapsInRect(m, rect, columnLimit); },
         nullptr,
         [&](Line& l) {
           CloseGapsPlainly(l, kLabelForeground, columnLimit, kLabelForeground, false);
         },
         rect},
        {"close after runs",
         [&](LabelMap& m) {
           // The gaps lie between foreground pixels but are filled with `value`. What the rows
           // fill therefore counts as a run for the columns only if `value` is the foreground.
           CloseGapsAfterRuns(m, rowLimit, columnLimit, value,
                              toLineEnd ? GapAtLineEnd::kClose : GapAtLineEnd::kLeave);
         },
         [&](Line& l) { CloseGapsPlainly(l, kLabelForeground, rowLimit, value, toLineEnd); },
         [&](Line& l) { CloseGapsPlainly(l, kLabelForeground, columnLimit, value, toLineEnd); },
         map.Bounds()},
        {"fill spans", [&](LabelMap& m) { FillSpansInRect(m, rect, value); },
         [&](Line& l) { FillSpanPlainly(l, value); }, [&](Line& l) { FillSpanPlainly(l, value); },
         rect},
        {"remove", [&](LabelMap& m) { RemoveShortRunsInRect(m, rect, rowLimit, columnLimit); },
         [&](Line& l) { ReplaceRunsPlainly(l, kLabelBackground, shorterThan(rowLimit)); },
         [&](Line& l) { ReplaceRunsPlainly(l, kLabelBackground, shorterThan(columnLimit)); }, rect},
        {"replace rows", [&](LabelMap& m) { ReplaceShortRowRuns(m, value, rowLimit); },
         [&](Line& l) { ReplaceRunsPlainly(l, value, shorterThan(rowLimit)); }, nullptr,
         map.Bounds()},
        {"replace columns", [&](LabelMap& m) { ReplaceShortColumnRuns(m, value, columnLimit); },
         nullptr, [&](Line& l) { ReplaceRunsPlainly(l, value, shorterThan(columnLimit)); },
         map.Bounds()},
        {"drop", [&](LabelMap& m) { DropShortRuns(m, rowLimit); },
         [&](Line& l) { ReplaceRunsPlainly(l, kLabelBackground, atMost(rowLimit)); },
         [&](Line& l) { ReplaceRunsPlainly(l, kLabelBackground, atMost(rowLimit)); }, map.Bounds()},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", trial " << trial);
      LabelMap fast = map;
      c.fast(fast);
      LabelMap plain = map;
      // Rows go first and the columns work on their result; the other order can give a different
      // map.
      if (c.plainRows) AlongLines(plain, Axis::kRows, c.rect, c.plainRows);
      if (c.plainColumns) AlongLines(plain, Axis::kColumns, c.rect, c.plainColumns);
      // The whole maps are compared, so a change outside the rectangle fails too.
      ASSERT_EQ(fast, plain);
    }
  }
}

TEST(MapFilters, RunsAndGapsAreMeasuredInsideTheRectangle) {
  ExpectOnBothAxes(
      [](LabelMap& map) {
        // Inside columns 1 to 5 only the pixels at 2 and 4 exist, so just the gap at 3 closes.
        // Columns 1 and 5 border on pixels outside and stay blank, even with a limit of 9.
        CloseRowGapsInRect(map, {1, 6, 0, 3}, 9);
      },
      [](LabelMap& map) {
        CloseColumnGapsInRect(map, {0, 3, 1, 6}, 9);
      },  //
      "#.#.#.#", "#.###.#");

  LabelMap map = Draw({"####.###", "####.###"});
  // In the rectangle the first run has only columns 2 and 3, which is shorter than 3, so it goes
  // while its outer part stays. The column limit of 0 removes nothing, as no run is shorter than
  // 0. The box returned is the rectangle clipped to the map.
  EXPECT_EQ(RemoveShortRunsInRect(map, {2, 99, -5, 1}, 3, 0), (Box{2, 8, 0, 1}));
  EXPECT_EQ(Rows(map), (Picture{"##...###", "####.###"}));
}

TEST(MapFilters, TheScaledLimitFollowsEachAxisAndTheRectanglesSize) {
  // 0.04 inch is 3 pixels at 75 dpi and 6 at 150, and the widest gap closed is one less. On a
  // large map the mean side can raise the limit: sides of 400 and 299 make it 4 across, while the
  // 6 down the columns is already greater and stands.
  const struct {
    Size size;
    Resolution dpi;
    int widestClosed;
    int tallestClosed;
  } cases[] = {
      {{20, 20}, {75, 150}, 2, 5},
      {{20, 20}, {0, 0}, 0, 0},
      {{400, 298}, {75, 150}, 2, 5},  // A mean side of 349 gives 3.
      {{400, 299}, {75, 150}, 3, 5},  // One of 350 gives 4.
  };
  for (const auto& c : cases) {
    for (int gap = 1; gap < 8; ++gap) {
      SCOPED_TRACE(testing::Message() << "height " << c.size.height << ", gap " << gap);
      LabelMap map(c.size);
      // The corner pixel gets one partner on its row and one on its column, each `gap` blank
      // pixels away. One pixel of each gap then tells whether it was closed.
      map.At(0, 0) = map.At(gap + 1, 0) = map.At(0, gap + 1) = kLabelMark;
      CloseRowGapsScaled(map, map.Bounds(), kLabelMark, c.dpi);
      EXPECT_EQ(map.At(1, 0) == kLabelMark, gap <= c.widestClosed);
      EXPECT_EQ(map.At(0, 1) == kLabelMark, gap <= c.tallestClosed);
    }
  }
}

TEST(MapFilters, ColumnsSeeWhatTheRowsDid) {
  const Picture corners = {"#.#",  //
                           "...",  //
                           ".#."};
  const Box all{0, 3, 0, 3};
  // The rows put an 'x' between the two corners. Only then does column 1 have a pixel at both
  // ends, so its middle fills as well.
  EXPECT_EQ(Filtered(corners, [&](LabelMap& map) { FillSpansInRect(map, all, kLabelMark); }),
            (Picture{"#x#", ".x.", ".#."}));
  EXPECT_EQ(Filtered(corners,
                     [&](LabelMap& map) {
                       CloseRowGapsScaled(map, all, 1, {75, 75});
                     }),
            (Picture{"###", ".#.", ".#."}));

  const Picture tee = {"###",  //
                       ".#.",  //
                       ".#."};
  const Picture blank(3, "...");
  // The rows remove the stem's single pixels, which leaves the bar 1 high, and the columns then
  // remove that. Judged on the picture as it came, the middle column is 3 high and would have
  // stayed.
  EXPECT_EQ(Filtered(tee, [&](LabelMap& map) { RemoveShortRunsInRect(map, all, 2, 2); }), blank);
  EXPECT_EQ(Filtered({"###.", ".#..", ".###"}, [](LabelMap& map) { DropShortRuns(map, 1); }),
            Picture(3, "...."));
}

TEST(MapFilters, SpansRunBetweenTheOutermostLabelsInTheRectangle) {
  ExpectOnBothAxes(
      [](LabelMap& map) {
        // The '#' at 0 lies outside the rectangle, so the span runs from the 'o' at 2 to the 'x'
        // at 7, and the blank at 1 stays. The '#' within the span is kept.
        FillSpansInRect(map, {1, 99, -1, 99}, 5);
      },
      [](LabelMap& map) {
        FillSpansInRect(map, {-1, 99, 1, 99}, 5);
      },  //
      "#.o..#.x.", "#.o55#5x.");
}

TEST(MapFilters, DilationRestsForTwoPixelsAfterSettingOne) {
  // A lone pixel grows on both sides. In "#.#.." the blank at 1 is set, and the one at 3 then
  // stays blank although it follows a foreground pixel. Other labels are overwritten like
  // background, as in "o#x..".
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"..#..", ".###."},
      {"#.#..", "###.."},
      {"#..#..", "#####."},
      {"o#x..", "###.."},
      {"...#", "..##"},
      {"#", "#"},
      {"#.#.#.#.", "#######."},
      {"##..##..##", "##########"},
      {"..", ".."},
      {"..........#..........", ".........###........."},
      {"...........##########", "..........###########"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    ExpectOnBothAxes(DilateRows, DilateColumns, c.before, c.after);
  }
}

// Every column rests on its own: a column dilates as the same line does as a row, whatever its
// neighbours hold.
TEST(MapFilters, ColumnsDilateEachOnItsOwn) {
  std::uint32_t seed = 7;
  // Foreground is listed twice to make up half of the pixels, so that neighbouring columns are
  // often at different points of their rest.
  const char pixels[] = {'.', '#', '#', 'o'};
  for (int trial = 0; trial < 50; ++trial) {
    SCOPED_TRACE(trial);
    Picture picture(9, std::string(13, '.'));
    for (std::string& row : picture) {
      for (char& pixel : row) {
        seed = seed * 1103515245u + 12345u;
        pixel = pixels[(seed >> 16) % 4];
      }
    }
    // This compares the two filters only with each other; what the right result is rests on the
    // test above.
    EXPECT_EQ(Transposed(Filtered(Transposed(picture), DilateColumns)),
              Filtered(picture, DilateRows));
  }
}

TEST(MapFilters, RunEndsAreMarkedExceptAtTheBorder) {
  const Filter markEnds = [](LabelMap& map) {
    // Filled with 4, a label the marking does not write, so that the pixels it leaves alone can be
    // told apart.
    LabelMap marks(map.Extent(), 4);
    MarkValueRunEnds(marks, map, kLabelCurrent, kLabelMark);
    map = marks;
  };
  // The last pixel, on the border, is marked because its run starts there; in the next line the
  // first pixel is not marked although its run ends there. Across the lines each run goes from
  // border to border and adds no marks.
  ExpectOnBothAxes(markEnds, markEnds, "oo.o#o", "4x4x4x");
  ExpectOnBothAxes(markEnds, markEnds, "o.ooo", "44x44");
  ExpectOnBothAxes(markEnds, markEnds, ".ooo.", "4x4x4");
  ExpectOnBothAxes(markEnds, markEnds, "o", "4");
}

TEST(MapFilters, MarksGoOnlyWhereBothMapsExist) {
  LabelMap marks({3, 2});
  // The drawn map is 5 by 1 and the marks are 3 by 2. The run at column 4 falls outside the marks,
  // and their second row has no counterpart in the drawn map.
  MarkValueRunEnds(marks, Draw({".##.#"}), kLabelForeground, kLabelMark);
  EXPECT_EQ(Rows(marks), (Picture{".xx", "..."}));
}

}  // namespace
}  // namespace vesparol::test
