#include "imagelib/finders/common/morphology.h"

#include <gtest/gtest.h>

#include "regiontoolkit/map_lines.h"
#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

using test::Draw;
using test::Noise;
using test::Picture;
using test::Rows;

TEST(RunMorphology, GrowingAddsOnePixelAllRound) {
  LabelMap map = Draw({"#.........",  //
                       "..........",  //
                       ".....#.#..",  //
                       "..........",  //
                       ".........#"});
  GrowRuns(map);
  EXPECT_EQ(Rows(map), (Picture{"##........",  //
                                "##..#####.",  //
                                "....#####.",  //
                                "....######",  //
                                "........##"}));
}

TEST(RunMorphology, ShrinkingTakesOnePixelAllRoundEvenAtTheBorder) {
  LabelMap map = Draw({"#####......",  //
                       "#####.#####",  //
                       "#####.#####",  //
                       "#####......",  //
                       "#####.#####"});
  ShrinkRuns(map);
  EXPECT_EQ(Rows(map), (Picture{"...........",  //
                                ".###.......",  //
                                ".###.......",  //
                                ".###.......",  //
                                "..........."}));
}

TEST(RunMorphology, OnlyRunsOfTheValueMove) {
  LabelMap map = Draw({"ooo##",  //
                       "ooo##",  //
                       "ooo##"});
  GrowRuns(map, kLabelCurrent);
  EXPECT_EQ(Rows(map), (Picture{"oooo#", "oooo#", "oooo#"}));
  ShrinkRuns(map, kLabelCurrent);
  EXPECT_EQ(Rows(map), (Picture{"....#", ".oo.#", "....#"}));
}

// The plain forms, a line at a time: a run gains the pixel before it and the one after it, or
// loses its first and last.
void GrowLinePlainly(MapLine line, Label value) {
  for (int start = line.Find(value); start < line.Length();) {
    const int end = line.Skip(value, start);
    if (start > 0) line[start - 1] = value;
    if (end < line.Length()) line[end] = value;
    start = line.Find(value, end + 1);  // The pixel just gained must not grow in its turn.
  }
}

void ShrinkLinePlainly(MapLine line, Label value) {
  ForEachRunOf(line, value, [line](Range run) {
    line[run.start] = kLabelBackground;
    line[run.end - 1] = kLabelBackground;
  });
}

TEST(RunMorphology, GrowingAndShrinkingDoWhatTheirPlainFormsDo) {
  Noise noise(5);
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    LabelMap map({noise.Between(1, 40), noise.Between(1, 40)});
    // The edges are padded with a byte that is not the value, so every value is tried once.
    const Label value = trial < 256 ? static_cast<Label>(trial) : kLabelForeground;
    const int valuePercent = noise.Between(5, 95);
    for (std::uint8_t& pixel : map.Bytes()) {
      pixel = noise.Chance(valuePercent) ? value : static_cast<std::uint8_t>(noise.Between(0, 255));
    }
    const struct {
      const char* name;
      void (*fast)(LabelMap&, Label);
      void (*plain)(MapLine, Label);
      Axis firstAxis;
      Axis secondAxis;
    } cases[] = {
        {"grow", GrowRuns, GrowLinePlainly, Axis::kColumns, Axis::kRows},
        {"shrink", ShrinkRuns, ShrinkLinePlainly, Axis::kRows, Axis::kColumns},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      LabelMap fast = map;
      c.fast(fast, value);
      LabelMap plain = map;
      for (const Axis axis : {c.firstAxis, c.secondAxis}) {
        ForEachLine(plain, axis, map.Bounds(), [&](MapLine line) { c.plain(line, value); });
      }
      EXPECT_EQ(fast, plain);
    }
  }
}

TEST(RunMorphology, OpeningDropsLinesUpToTwiceTheDepthAndKeepsOtherLabels) {
  LabelMap map = Draw({"......o......",  //
                       ".#####o.####.",  //
                       ".#####o.####.",  //
                       ".#####o.####.",  //
                       ".#####o.####.",  //
                       ".#####o.####.",  //
                       "......o......"});
  OpenRuns(map, 2);
  EXPECT_EQ(Rows(map), (Picture{"......o......",  //
                                ".#####o......",  //
                                ".#####o......",  //
                                ".#####o......",  //
                                ".#####o......",  //
                                ".#####o......",  //
                                "......o......"}));
}

// Widths on either side of whole words of sixty-four pixels.
TEST(RunMorphology, OpeningDoesWhatShrinkingAndThenGrowingDo) {
  Noise noise(11);
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    LabelMap map({noise.Between(1, 140), noise.Between(1, 40)});
    const int valuePercent = noise.Between(30, 98);
    for (std::uint8_t& pixel : map.Bytes()) {
      pixel = noise.Chance(valuePercent) ? kLabelForeground
                                         : static_cast<std::uint8_t>(noise.Between(0, 255));
    }
    const int depth = noise.Between(0, 4);
    LabelMap plain = map;
    for (int i = 0; i < depth; ++i) ShrinkRuns(plain);
    for (int i = 0; i < depth; ++i) GrowRuns(plain);
    OpenRuns(map, depth);
    EXPECT_EQ(map, plain);
  }
}

}  // namespace
}  // namespace vesparol::imagelib
