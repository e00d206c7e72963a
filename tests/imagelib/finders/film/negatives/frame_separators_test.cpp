#include "imagelib/finders/film/negatives/frame_separators.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "imagelib/finders/film/negatives/profile_runs.h"
#include "regiontoolkit/map_rects.h"
#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A run of more than 19 holds two frames.
constexpr FrameFormat kFormat{.longSide = 10, .shortSide = 7, .middle = 9};
constexpr Range kFilmLevels{40, 200};

TEST(ProfileRuns, AreCutAtTheirLowestPointsAndTrimmedWhereThePictureEnds) {
  struct Stretch {
    int length;
    int value;
  };
  const struct {
    const char* what;
    std::vector<Stretch> profile;
    std::vector<Range> frames;
  } cases[] = {
      {"short runs stay", {{2, 50}, {1, 0}, {6, 50}}, {{0, 2}, {3, 9}}},
      {"between zeros", {{1, 0}, {3, 10}, {11, 50}, {1, 0}}, {{1, 15}}},
      {"19 are one frame", {{9, 50}, {1, 49}, {9, 50}}, {{0, 19}}},
      {"20 are two", {{9, 50}, {1, 49}, {10, 50}}, {{0, 9}, {10, 20}}},
      {"first of equal lows", {{10, 50}, {1, 5}, {3, 50}, {1, 5}, {9, 50}}, {{0, 10}, {11, 24}}},
      {"steps in the overhangs", {{2, 10}, {12, 50}, {2, 10}}, {{1, 14}}},
      {"no step in the overhangs", {{4, 20}, {8, 50}, {4, 20}}, {{3, 13}}},
      {"9 are a short side", {{2, 10}, {7, 50}}, {{1, 9}}},
      {"10 are a long side", {{2, 10}, {8, 50}}, {{0, 10}}},
  };
  for (const auto& [what, stretches, frames] : cases) {
    std::vector<int> profile;
    for (const auto& [length, value] : stretches) profile.insert(profile.end(), length, value);
    EXPECT_EQ(SplitProfileRuns(profile, kFormat), frames) << what;
  }
}

// Columns of 60 and 140 in turn, which deviate by about 40.
void PaintStripes(ByteMap& window, Range rows) {
  for (int y = rows.start; y < rows.end; ++y) {
    for (int x = 0; x < window.Width(); ++x) window.At(x, y) = x % 2 == 0 ? 60 : 140;
  }
}

TEST(FrameSeparators, EvenFilmBaseSeparatesPicturesThatLevelsCannot) {
  ByteMap window({8, 21}, 160);
  PaintStripes(window, {0, 10});
  PaintStripes(window, {11, 21});
  const FrameCells cells = FindFrameSeparators(window, kFilmLevels, kFormat);
  EXPECT_THAT(cells.rows, ElementsAre(Range{0, 10}, Range{11, 21}));
  EXPECT_THAT(cells.columns, ElementsAre(Range{0, 8}));
}

TEST(FrameSeparators, ABarSeparatesThoughFilmShowsInTheMargins) {
  for (const Label bar : {39, 200}) {
    ByteMap window({8, 15}, 100);
    ReplaceValueInRect(window, {3, 5, 7, 8}, 100, bar);
    EXPECT_THAT(FindFrameSeparators(window, kFilmLevels, kFormat).rows,
                ElementsAre(Range{0, 7}, Range{8, 15}));
  }
}

TEST(FrameSeparators, APieceSmallerThanAFrameHasNone) {
  EXPECT_THAT(FindFrameSeparators(ByteMap({9, 9}, 100), kFilmLevels, kFormat).rows, IsEmpty());
  EXPECT_THAT(FindFrameSeparators(ByteMap({9, 10}, 100), kFilmLevels, kFormat).rows,
              ElementsAre(Range{0, 10}));
}

TEST(FrameSeparators, OnlyTheStripIsReadAndOnlyItsBoxIsPainted) {
  ShapeRecord strip = test::BoxShape({1, 3, 2, 3});
  strip.m_runs = test::DrawRuns({"#."}, {1, 2});
  EXPECT_THAT(MaskStripWindow(ByteMap({4, 4}, 100), strip).Row(0), ElementsAre(100, 255));

  LabelMap map({5, 3}, kLabelForeground);
  PaintFrameCells(map, {1, 5, 1, 3}, {.rows = {{1, 2}}, .columns = {{0, 1}, {2, 4}}});
  EXPECT_THAT(test::Rows(map), ElementsAre("#####", "#....", "##.##"));
}

}  // namespace
}  // namespace vesparol::imagelib
