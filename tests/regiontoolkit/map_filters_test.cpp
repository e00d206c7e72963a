#include "regiontoolkit/map_filters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "support/drawn_map.h"

namespace vesparol::test {
namespace {

using Filter = std::function<void(LabelMap&)>;

Picture Filtered(const Picture& picture, const Filter& filter) {
  LabelMap map = Draw(picture);
  filter(map);
  return Rows(map);
}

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
  EXPECT_EQ(Filtered(Picture(3, before), alongRows), Picture(3, after));
  EXPECT_EQ(Transposed(Filtered(Transposed(Picture(3, before)), alongColumns)), Picture(3, after));
}

TEST(MapFilters, SomeLimitsIncludeEqualityAndOthersDoNot) {
  constexpr int kLimit = 2;
  constexpr Box kAll{-99, 99, -99, 99};
  const Filter closeScaled = [&](LabelMap& map) {
    CloseRowGapsScaled(map, kAll, kLabelForeground, {50, 50});  // 0.04 inch is the limit.
  };
  const Filter drop = [&](LabelMap& map) { DropShortRuns(map, kLimit); };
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
  int last = -1;
  for (int i = 0; i < std::ssize(line); ++i) {
    if (line[i] != value) continue;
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
    Picture picture(11, std::string(21, '.'));
    for (std::string& row : picture) {
      for (char& pixel : row) {
        seed = seed * 1103515245u + 12345u;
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

TEST(MapFilters, RunsAndGapsAreMeasuredInsideTheRectangle) {
  ExpectOnBothAxes(
      [](LabelMap& map) {
        CloseRowGapsInRect(map, {1, 6, 0, 3}, 9);
      },
      [](LabelMap& map) {
        CloseColumnGapsInRect(map, {0, 3, 1, 6}, 9);
      },  //
      "#.#.#.#", "#.###.#");

  LabelMap map = Draw({"####.###", "####.###"});
  EXPECT_EQ(RemoveShortRunsInRect(map, {2, 99, -5, 1}, 3, 0), (Box{2, 8, 0, 1}));
  EXPECT_EQ(Rows(map), (Picture{"##...###", "####.###"}));
}

TEST(MapFilters, TheScaledLimitFollowsEachAxisAndTheRectanglesSize) {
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
  EXPECT_EQ(Filtered(tee, [&](LabelMap& map) { RemoveShortRunsInRect(map, all, 2, 2); }), blank);
  EXPECT_EQ(Filtered({"###.", ".#..", ".###"}, [](LabelMap& map) { DropShortRuns(map, 1); }),
            Picture(3, "...."));
}

TEST(MapFilters, SpansRunBetweenTheOutermostLabelsInTheRectangle) {
  ExpectOnBothAxes(
      [](LabelMap& map) {
        FillSpansInRect(map, {1, 99, -1, 99}, 5);
      },
      [](LabelMap& map) {
        FillSpansInRect(map, {-1, 99, 1, 99}, 5);
      },  //
      "#.o..#.x.", "#.o55#5x.");
}

TEST(MapFilters, DilationRestsForTwoPixelsAfterSettingOne) {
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
    EXPECT_EQ(Transposed(Filtered(Transposed(picture), DilateColumns)),
              Filtered(picture, DilateRows));
  }
}

TEST(MapFilters, RunEndsAreMarkedExceptAtTheBorder) {
  const Filter markEnds = [](LabelMap& map) {
    LabelMap marks(map.Extent(), 4);
    MarkValueRunEnds(marks, map, kLabelCurrent, kLabelMark);
    map = marks;
  };
  ExpectOnBothAxes(markEnds, markEnds, "oo.o#o", "4x4x4x");
  ExpectOnBothAxes(markEnds, markEnds, "o.ooo", "44x44");
  ExpectOnBothAxes(markEnds, markEnds, ".ooo.", "4x4x4");
  ExpectOnBothAxes(markEnds, markEnds, "o", "4");
}

TEST(MapFilters, MarksGoOnlyWhereBothMapsExist) {
  LabelMap marks({3, 2});
  MarkValueRunEnds(marks, Draw({".##.#"}), kLabelForeground, kLabelMark);
  EXPECT_EQ(Rows(marks), (Picture{".xx", "..."}));
}

}  // namespace
}  // namespace vesparol::test
