#include "imagelib/finders/common/morphology.h"

#include <gtest/gtest.h>

#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using test::Draw;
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

}  // namespace
}  // namespace vesparol::imagelib
