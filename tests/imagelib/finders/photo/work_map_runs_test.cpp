/*
 * TallyRuns is compared with a slow reference that walks the map pixel by pixel. A small drawn map
 * with tallies worked out by hand fixes the counting rules, and random maps then check that both
 * agree over many sizes and run lengths. Rows and columns go into the same tallies, so each ink or
 * gap pixel counts twice.
 */
#include "imagelib/finders/photo/work_map_runs.h"

#include <gtest/gtest.h>

#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

// Visits the pixels one by one along each row and then down each column.
RunTallies PlainTallies(const LabelMap& map, int longestShortRun) {
  RunTallies tallies;
  const auto add = [&](Label label, int length) {
    RunTally* tally = label == kLabelForeground   ? &tallies.ink
                      : label == kLabelBackground ? &tallies.gaps
                                                  : nullptr;
    // Any other label goes uncounted, yet it still ends the run before it.
    if (tally == nullptr) return;
    ++tally->runs;
    tally->length += length;
    // Short runs are included in the totals as well.
    if (length <= longestShortRun) {
      ++tally->shortRuns;
      tally->shortLength += length;
    }
  };
  const auto walk = [&](int lines, int along, auto at) {
    for (int line = 0; line < lines; ++line) {
      int length = 0;
      for (int i = 0; i < along; ++i) {
        ++length;
        // The end of a line closes the run, so none carries over to the next line. Testing for it
        // first also keeps at() from reading past the end.
        if (i + 1 == along || at(line, i + 1) != at(line, i)) {
          add(at(line, i), length);
          length = 0;
        }
      }
    }
  };
  walk(map.Height(), map.Width(), [&](int y, int x) { return map.At(x, y); });
  walk(map.Width(), map.Height(), [&](int x, int y) { return map.At(x, y); });
  return tallies;
}

TEST(WorkMapRuns, ADrawnMapHasItsRunsCounted) {
  const LabelMap map = test::Draw({"##.#",  //
                                   "##..",  //
                                   "...."});
  // Rows: ink 2, 1, 2; gaps 1, 2, 4. Columns: ink 2, 2, 1; gaps 1, 1, 3, 2. Short is up to 2.
  const RunTallies tallies = TallyRuns(map, 2);
  // The values are runs, length, shortRuns and shortLength. Five ink pixels, each met in a row and
  // in a column, give the length of 10.
  EXPECT_EQ(tallies.ink, (RunTally{6, 10, 6, 10}));
  EXPECT_EQ(tallies.gaps, (RunTally{7, 14, 5, 7}));  // All but the row of 4 and the column of 3.
}

TEST(WorkMapRuns, TheRunsAreThoseOfAWalkPixelByPixel) {
  test::Noise noise(5);
  const struct {
    int width;
    int height;
  } sizes[] = {{0, 0}, {1, 1}, {1, 40}, {40, 1}, {16, 16}, {17, 9}, {33, 31}, {200, 70}};
  for (const auto [width, height] : sizes) {
    for (int trial = 0; trial < 10; ++trial) {
      // Blobs of random labels, other than the two counted ones too, with runs of all lengths.
      LabelMap map({width, height});
      const int runLength = noise.Between(1, 30);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          // With a runLength of 1 no pixel keeps its left neighbour's label here; larger values
          // make longer runs.
          const bool keeps = x > 0 && noise.Between(1, runLength) > 1;
          const bool copiesAbove = y > 0 && noise.Chance(60);
          map.At(x, y) = keeps         ? map.At(x - 1, y)
                         : copiesAbove ? map.At(x, y - 1)
                                       : static_cast<Label>(noise.Between(0, 3));
        }
      }
      const int longestShortRun = noise.Between(1, 20);
      ASSERT_EQ(TallyRuns(map, longestShortRun), PlainTallies(map, longestShortRun))
          << width << " by " << height << ", trial " << trial;
    }
  }
}

}  // namespace
}  // namespace vesparol::imagelib
