/*
 * Checks which edges of an image are closed where a strip crosses them. Each case lights boxes in
 * a dark image of 30 by 40, derives the holder map from the gray levels, and expects
 * SealStripOpenings to turn background into foreground along the top and bottom rows, along the
 * left and right columns, or nowhere.
 */
#include "imagelib/finders/film/negatives/strip_openings.h"

#include <gtest/gtest.h>

#include <vector>

#include "imagelib/finders/film/core/film_maps.h"
#include "regiontoolkit/map_rects.h"
#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

constexpr int kDarkLevel = 40;
constexpr FrameFormat kFormat{.longSide = 10};  // Openings are up to 11 wide.

TEST(StripOpenings, TheEdgesThatAStripCrossesAreSealed) {
  const std::vector<Box> rows{{0, 30, 0, 1}, {0, 30, 39, 40}};
  const std::vector<Box> columns{{0, 1, 0, 40}, {29, 30, 0, 40}};
  // These break the upright bars, so that a vote goes to the columns.
  const Box crossbar{0, 30, 2, 4};
  const Box rung{1, 29, 20, 22};
  // The 11 columns from 10 to 20 are just narrow enough for an opening, and 12 are too wide. In
  // "one end open, level bars" the outer columns are dark from the start, so sealing them changes
  // nothing and the opening at the top stays.
  const struct {
    const char* what;
    std::vector<Box> lit;
    std::vector<Box> sealed;
  } cases[] = {
      {"upright strip", {{10, 21, 0, 40}}, rows},
      {"level strip", {{0, 30, 15, 25}}, columns},
      {"light beside the corners", {{10, 21, 0, 40}, crossbar}, rows},
      {"too wide, no unbroken line", {{10, 22, 0, 40}, crossbar}, columns},
      {"off the middle, no unbroken line", {{16, 26, 0, 40}, crossbar}, columns},
      {"light in the sides' middles", {{10, 21, 0, 40}, {0, 30, 28, 30}}, columns},
      {"two strips", {{2, 10, 0, 40}, {20, 28, 0, 40}}, {}},
      {"one end open, upright bars", {{10, 21, 0, 38}}, rows},
      {"one end open, level bars", {{10, 21, 0, 20}, rung}, columns},
  };
  for (const auto& [what, lit, sealed] : cases) {
    ByteMap gray({30, 40}, kDarkLevel - 1);
    for (const Box& box : lit) ReplaceValueInRect(gray, box, kDarkLevel - 1, kDarkLevel);
    LabelMap holder = MapOfLevels(gray, {0, kDarkLevel});
    LabelMap expected = holder;
    for (const Box& box : sealed) {
      ReplaceValueInRect(expected, box, kLabelBackground, kLabelForeground);
    }
    SealStripOpenings(holder, gray, kDarkLevel, kFormat);
    EXPECT_EQ(test::Rows(holder), test::Rows(expected)) << what;
  }
}

}  // namespace
}  // namespace vesparol::imagelib
