/*
 * Steps that lead to the work map are tested on their own: moving the gray threshold, choosing the
 * gap limit and clearing pixels through a mask. One test runs BuildWorkMap on a loaded scene and
 * checks both the context and the returned edits. Most inputs are simple enough to work out the
 * expected values by hand, while the mask is checked against a plain loop.
 */
#include "imagelib/finders/photo/work_map.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "regiontoolkit/map_rects.h"
#include "support/drawn_map.h"
#include "support/library_context.h"
#include "support/noise.h"
#include "support/scene.h"

namespace vesparol::imagelib {
namespace {

using test::Gray;

TEST(WorkMap, AThresholdThatLeavesTooLittleDarkMovesToTheValley) {
  LevelCounts histogram{};
  histogram[10] = 20;
  histogram[200] = 10;  // 3 % up to here.
  histogram[201] = 50;
  histogram[202] = 5;
  histogram[203] = 5;
  histogram[204] = 60;  // 15 %.
  histogram[240] = 850;
  // Only 30 of 1000 pixels lie at or below 200, so the threshold moves; at 201 there are 80 and it
  // stays. Levels 202 and 203 tie at 5, and the lower wins. The empty levels after 204 lie past
  // the 15% and are not considered.
  EXPECT_EQ(MoveThresholdToValley(histogram, 200), 202);
  EXPECT_EQ(MoveThresholdToValley(histogram, 201), 201);
}

TEST(WorkMap, TheThresholdOfAFlatImageMovesJustAboveItIfItCan) {
  for (const int level : {240, 255}) {
    LevelCounts histogram{};
    histogram[level] = 1000;
    EXPECT_EQ(MoveThresholdToValley(histogram, 208), level == 240 ? 241 : 255);
  }
}

// Upright stripes, with a stripe at either side.
LabelMap Stripes(int count, int stroke, int gap, int height) {
  // The gap after the last stroke is taken off: 10 strokes of 9 with gaps of 4 are 126 wide.
  LabelMap map({count * (stroke + gap) - gap, height});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < map.Width(); ++x) map.At(x, y) = x % (stroke + gap) < stroke;
  }
  return map;
}

// At 200 dpi a short run has up to 20 pixels. Strokes of 9 with gaps of 4 ask for 5 + 0.5.
TEST(WorkMap, TheGapLimitFollowsTheStrokesAndHowManyThereAre) {
  // Halving 5.5 gives 2.75 and a limit of 3; left alone it gives 6. The last map has rows of 100,
  // too long for short runs, which leaves only its columns of 2 pixels to measure.
  const struct {
    const char* what;
    LabelMap map;
    int dpi;
    int limit;
  } cases[] = {
      {"bare", LabelMap({50, 50}), 75, 2},
      {"sparse, so halved", Stripes(10, 9, 4, 100), 200, 3},
      {"as it is", Stripes(100, 9, 4, 700), 200, 6},
      {"busy, so doubled", Stripes(200, 12, 4, 1100), 240, 12},
      {"gaps wider than strokes", Stripes(10, 4, 7, 100), 200, 7},
      {"at most half a short run", Stripes(10, 1, 7, 100), 75, 4},
      {"short columns count too", Stripes(1, 100, 0, 2), 200, 5},
  };
  for (const auto& [what, map, dpi, limit] : cases) {
    EXPECT_EQ(MeasureRunStatistics(map, {dpi, dpi}), limit) << what;
  }
}

TEST(WorkMap, LosesTheBorderBandsAndTheShortGaps) {
  test::Scene scene(200, 200);
  // Fill takes left, top, right, bottom, whereas the Box further down is left, right, top, bottom.
  scene.Fill({0, 0, 3, 200}, Gray(0));
  scene.Fill({50, 50, 100, 100}, Gray(0)).Fill({101, 50, 150, 100}, Gray(0));
  VardenmorContext context = test::Load(scene);
  const WorkMapEdits edits = BuildWorkMap(context);
  EXPECT_EQ(CountForeground(edits.borderBands), 3 * 200);
  EXPECT_EQ(CountForegroundInRect(edits.borderBands, {0, 3, 0, 200}), 3 * 200);
  // The one-pixel gap at x = 100 is closed here, making 100 columns of 50, while m_labelMap keeps
  // both the gap and the border band.
  EXPECT_EQ(CountForeground(context.m_workMap), 100 * 50);
  EXPECT_EQ(CountForeground(context.m_labelMap), 3 * 200 + 99 * 50);
}

TEST(WorkMap, AMaskClearsAsPixelByPixel) {
  test::Noise noise(8);
  const auto randomMap = [&](int width, int highest) {
    LabelMap map({width, 3});
    for (std::uint8_t& byte : map.Bytes()) {
      byte = static_cast<std::uint8_t>(noise.Between(0, highest));
    }
    return map;
  };
  for (const int width : {1, 15, 16, 17, 40}) {
    for (int trial = 0; trial < 20; ++trial) {
      LabelMap map = randomMap(width, 255);
      const LabelMap mask = randomMap(width, 3);
      const auto value = static_cast<Label>(noise.Between(0, 3));
      // Copied beforehand, since ClearWhereMaskHolds changes `map` in place.
      LabelMap expected = map;
      for (int i = 0; i < std::ssize(map.Bytes()); ++i) {
        if (mask.Bytes()[i] == value) expected.Bytes()[i] = kLabelBackground;
      }
      ClearWhereMaskHolds(map, mask, value);
      ASSERT_EQ(map, expected) << "width " << width << ", trial " << trial;
    }
  }
}

}  // namespace
}  // namespace vesparol::imagelib
