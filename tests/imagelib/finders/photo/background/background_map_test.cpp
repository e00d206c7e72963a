#include "imagelib/finders/photo/background/background_map.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "imagelib/core/box_index.h"
#include "regiontoolkit/map_rects.h"
#include "support/drawn_map.h"
#include "support/library_context.h"

namespace vesparol::imagelib {
namespace {

using enum BackgroundMode;
using test::Scene;

Scene Bed() { return Scene(638, 877, test::Gray(240)); }

TEST(BackgroundMap, TheModeFollowsFromTheAreas) {
  // The image, the items, the largest, the scraps and the number of items.
  const struct {
    BedAreas areas;
    BackgroundMode mode;
  } cases[] = {
      {{99, 0, 0, 0, 0}, kUnusable},     {{99, 13.1, 13.1, 0, 1}, kUnusable},
      {{99, 16, 8, 0.3, 2}, kMask},      {{99, 16, 8, 0.4, 2}, kUnusable},
      {{99, 15, 15, 0.29, 1}, kPhotos},  {{99, 15, 15, 0.31, 1}, kMask},
      {{99, 15, 15, 1.1, 1}, kUnusable}, {{20, 18, 18, 1.0, 1}, kPhotos},
      {{99, 18, 6, 1.4, 3}, kPhotos},    {{99, 18, 6, 1.5, 3}, kUnusable},
      {{60, 18, 6, 1.4, 3}, kUnusable},  {{19, 18, 6, 0, 3}, kMask},
      {{200, 96, 96, 0, 1}, kMask},      {{99, 96, 96, 2, 1}, kMask},
      {{200, 98, 96, 0, 2}, kPhotos},
  };
  for (const auto& [areas, mode] : cases) {
    EXPECT_EQ(DecideBackgroundMode(areas), mode)
        << areas.image << ' ' << areas.items << ' ' << areas.largestItem << ' ' << areas.scraps;
  }
}

TEST(BackgroundMap, LargePrintsAreThePhotosInColourAndInGray) {
  Scene scene = Bed();
  scene.Print({90, 60, 540, 360}, 1).Print({100, 480, 550, 780}, 2);
  scene.Fill({20, 400, 30, 410}, test::Gray(0)).AddNoise(3, 3);
  VardenmorContext colour = test::Load(scene);
  VardenmorContext gray;
  ASSERT_EQ(InternalizeData(gray, {8, {638, 877}, {75, 75}, colour.m_gray.Bytes().data()}), VS_OK);

  for (VardenmorContext* context : {&colour, &gray}) {
    const BackgroundModel model = BuildBackgroundMap(*context, {}).value();
    EXPECT_EQ(model.mode, kPhotos);
    EXPECT_EQ(BoxesOf(context->m_components),
              (std::vector<Box>{{90, 540, 60, 360}, {100, 550, 480, 780}}));
    EXPECT_EQ(CountForeground(model.map), 2 * 450 * 300);
    EXPECT_EQ(CountForeground(context->m_residualMap), 638 * 877 - 2 * 450 * 300);
    EXPECT_EQ(CountCommonForeground(model.map, context->m_residualMap, model.map.Bounds()), 0);
  }
}

TEST(BackgroundMap, ATurnedPrintBecomesARectangleWithItsSkew) {
  VardenmorContext context =
      test::Load(Bed().Turn(-5).Print({94, 288, 544, 588}, 1).AddNoise(3, 2));
  EXPECT_EQ(BuildBackgroundMap(context, {}).value().mode, kPhotos);
  ASSERT_EQ(context.m_components.size(), 1U);
  EXPECT_TRUE(context.m_components[0].HasRectangleOutline());
  EXPECT_NEAR(context.m_components[0].m_Skew, 0.087, 0.001);
}

TEST(BackgroundMap, ASmallPrintIsLeftToOtherMeans) {
  VardenmorContext context = test::Load(Bed().Print({100, 100, 300, 250}, 1));
  EXPECT_EQ(BuildBackgroundMap(context, {}).value().mode, kUnusable);
  EXPECT_EQ(context.m_components.size(), 1U);
  EXPECT_TRUE(context.m_residualMap.IsEmpty());
}

TEST(BackgroundMap, TheCallersLevelsReplaceTheMeasuredOnesWhateverTheyAre) {
  using Limits = std::numeric_limits<int>;
  VardenmorContext context = test::Load(Bed());
  const auto itemPixels = [&](std::optional<Range> bedLevels) {
    return CountForeground(BuildBackgroundMap(context, bedLevels).value().map);
  };
  EXPECT_EQ(itemPixels({}), 0);
  EXPECT_EQ(itemPixels(Range{100, 231}), 638 * 877);
  EXPECT_EQ(itemPixels(Range{Limits::min(), Limits::max()}), 0);
  EXPECT_EQ(itemPixels(Range{Limits::max(), Limits::min()}), 638 * 877);
}

}  // namespace
}  // namespace vesparol::imagelib
