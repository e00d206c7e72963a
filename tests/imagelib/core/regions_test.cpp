/*
 * Tests how components become regions: their type and scores, their histograms, and the squaring
 * that replaces a ragged outline by a rectangle. BuildRegions reads the components, image and skew
 * from the context and writes m_regions in the order of the components. Squaring depends on that
 * order too, because a rectangle made earlier can block a later one. A neighbour that is swallowed
 * stays in the list and is only hidden.
 */
#include "imagelib/core/regions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/tracing.h"
#include "support/drawn_map.h"
#include "support/library_context.h"

namespace vesparol::imagelib {
namespace {

using test::BoxShape;
using test::Scene;

// The weights stand in the order junk, text, photo, drawing, table, which the positional lists
// further down rely on.
constexpr ClassScores kJunk{.junk = 1};
constexpr ClassScores kText{.text = 1};
constexpr ClassScores kPhoto{.photo = 1};
constexpr ClassScores kTable{.table = 1};

void AddComponent(VardenmorContext& context, const ShapeRecord& shape, const ClassScores& scores) {
  context.m_components.emplace_back(ComponentFromShape(shape)).m_scores = scores;
}

// The square (0, 0) to (100, 100) less a notch of that size at its bottom right.
ShapeRecord NotchedSquare(int width, int height) {
  // The rest of the square is traced after the notch is cleared, so the shape has a real notched
  // outline and not merely a smaller area. A notch as large as the square would leave nothing to
  // trace.
  LabelMap map({100, 100}, kLabelForeground);
  ClearRect(map, {100 - width, 100, 100 - height, 100});
  return TraceFirstRegion(map).value();
}

TEST(RegionBuilding, TheFirstHighestScoreGivesTheTypeAndJunkIsHidden) {
  // Weights are divided by their sum: 2, 3 and 3 become 2/8, 3/8 and 3/8, and the tie goes to
  // photo, which comes before drawing. The weights -1 and 9e-7 count as 0, while 1e-6 still counts
  // and is scaled up to 1. With no weight at all the scores are equal and the type is text,
  // although junk comes first.
  const struct {
    ClassScores weights;
    VardenmorClass type;
    ClassScores scores;
  } cases[] = {
      {{0, 0, 0, 0, 0}, VardenmorClass::TEXT, {0.2, 0.2, 0.2, 0.2, 0.2}},
      {{0, 2, 3, 3, 0}, VardenmorClass::PHOTO, {0, 0.25, 0.375, 0.375, 0}},
      {{-1, 9e-7, 0, 4, 0}, VardenmorClass::DRAWING, {0, 0, 0, 1, 0}},
      {{0, 0, 0, 0, 1e-6}, VardenmorClass::TABLE, {0, 0, 0, 0, 1}},
      {{3, 1, 0, 0, 0}, VardenmorClass::JUNK, {0.75, 0.25, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    VardenmorContext context = test::Load(Scene(20, 20));
    AddComponent(context, BoxShape({2, 8, 3, 9}), c.weights);
    ASSERT_EQ(BuildRegions(context), VS_OK);
    const VardenmorRegion& region = context.m_regions.at(0);
    EXPECT_EQ(region.m_type, c.type);
    EXPECT_EQ(region.m_scores, c.scores);
    EXPECT_EQ(region.m_hidden, c.type == VardenmorClass::JUNK);
  }
}

TEST(RegionBuilding, HistogramsCountThePixelsInsideTheImage) {
  VardenmorContext context = test::Load(Scene(10, 10).Fill({0, 0, 10, 3}, {10, 20, 60}));
  VardenmorRegion region;
  // Of the box only x = 6 to 9 lies in the image, 4 columns by 5 rows. Rows 1 and 2 are in the
  // tinted band, where the mean of 10, 20 and 60 is 30, which makes 8 pixels there and 12 white
  // ones.
  region.ReplaceShape(BoxShape({6, 14, 1, 6}));
  BuildRegionHistograms(region, context);
  EXPECT_EQ(region.m_area, 20);
  EXPECT_EQ(region.m_histograms.at(0)[30], 8);
  EXPECT_EQ(region.m_histograms.at(0)[255], 12);
  ASSERT_EQ(region.PlaneHistograms().size(), 3u);
  EXPECT_EQ(region.PlaneHistograms()[2][60], 8);

  // Without an outline there is nothing to count, and the histograms of the previous call have to
  // go.
  region.m_outline.clear();
  BuildRegionHistograms(region, context);
  EXPECT_TRUE(region.m_histograms.empty());
  EXPECT_TRUE(region.PlaneHistograms().empty());
}

TEST(RegionBuilding, GrayInputGivesOnlyTheGrayHistogram) {
  const std::vector<std::uint8_t> pixels(100, 77);
  VardenmorContext context;
  ASSERT_EQ(InternalizeData(context, {8, {10, 10}, {75, 75}, pixels.data()}), VS_OK);
  AddComponent(context, BoxShape({2, 5, 2, 5}), kPhoto);
  ASSERT_EQ(BuildRegions(context), VS_OK);
  const VardenmorRegion& region = context.m_regions.at(0);
  EXPECT_EQ(region.m_histograms.at(0)[77], 9);
  EXPECT_TRUE(region.PlaneHistograms().empty());
  EXPECT_FALSE(region.m_isColour);
}

TEST(RegionSquaring, DependsOnTheTypeTheFillAndTheNeighbours) {
  // Outside the 100 by 100 square but still on the page, so that type and fill alone decide.
  constexpr Box kFarAway{110, 115, 110, 115};
  // A notch of 25 x 40 takes 1000 of 10,000 pixels and leaves 90%, one of 25 x 44 leaves 89%. A
  // photo is squared only in the first case, text even at 19%. The photo swallows a neighbour of
  // 20 x 25 = 500 pixels but not one of 20 x 26 = 520. A neighbour from x = 99 to 102 sticks out
  // of the square and blocks it, unless it is junk.
  const struct {
    const char* name;
    ClassScores type;
    Size notch;
    Box neighbour;
    ClassScores neighbourType;
    bool squared;
    bool neighbourHidden;
  } cases[] = {
      {"photo filling 90%", kPhoto, {25, 40}, kFarAway, kText, true, false},
      {"photo filling 89%", kPhoto, {25, 44}, kFarAway, kText, false, false},
      {"text filling 19%", kText, {90, 90}, kFarAway, kText, true, false},
      {"table", kTable, {5, 5}, kFarAway, kText, false, false},
      {"junk", kJunk, {5, 5}, kFarAway, kText, false, false},
      {"photo swallowing 5%", kPhoto, {25, 40}, {80, 100, 75, 100}, kText, true, true},
      {"photo facing 5.2%", kPhoto, {25, 40}, {80, 100, 74, 100}, kText, false, false},
      {"photo poked into", kPhoto, {25, 40}, {99, 102, 90, 92}, kText, false, false},
      {"photo poked by junk", kPhoto, {25, 40}, {99, 102, 90, 92}, kJunk, true, true},
      {"text swallows nothing", kText, {25, 40}, {90, 92, 90, 92}, kText, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VardenmorContext context = test::Load(Scene(120, 120));
    const ShapeRecord shape = NotchedSquare(c.notch.width, c.notch.height);
    AddComponent(context, shape, c.type);
    AddComponent(context, BoxShape(c.neighbour), c.neighbourType);
    ASSERT_EQ(BuildRegions(context), VS_OK);
    const VardenmorRegion& region = context.m_regions.at(0);
    EXPECT_EQ(region.HasRectangleOutline(), c.squared);
    EXPECT_EQ(region.m_area, c.squared ? 10000 : shape.m_area);
    // The page is white, so after squaring this holds only if the histograms were counted again
    // for the larger shape.
    EXPECT_EQ(region.m_histograms.at(0)[255], region.m_area);
    EXPECT_EQ(context.m_regions.at(1).m_hidden, c.neighbourHidden);
  }
}

// Neither rectangle reaches the other square, but their corners would meet between the two.
TEST(RegionSquaring, ARectangleFollowsTheSkewStaysInTheImageAndBlocksLaterOnes) {
  VardenmorContext context = test::Load(Scene(300, 300));
  // With a tangent of 1/2, the first square, from 50 to 150 both ways, gets a rectangle that
  // reaches x = 190. The second square starts at x = 195, but its rectangle would reach back to x
  // = 155, so the later one keeps its traced outline.
  context.m_Skew = std::atan(0.5);
  ShapeRecord shape = NotchedSquare(1, 1);
  shape.Translate({50, 50});
  AddComponent(context, shape, kText);
  shape.Translate({145, -50});
  AddComponent(context, shape, kText);
  ASSERT_EQ(BuildRegions(context), VS_OK);
  EXPECT_EQ(context.m_regions.at(0).m_Skew, context.m_Skew);
  EXPECT_EQ(context.m_regions.at(0).m_outline,
            Quadrilateral({10, 130}, {130, 190}, {190, 70}, {70, 10}));
  EXPECT_EQ(context.m_regions.at(1).m_outline, shape.m_outline);

  // With the first component gone, nothing blocks the second. Its corners (335, 20) and (215, -40)
  // are pulled back to the 300 by 300 image one coordinate at a time, so the result is no longer a
  // true rectangle.
  context.m_components.erase(context.m_components.begin());
  ASSERT_EQ(BuildRegions(context), VS_OK);
  EXPECT_EQ(context.m_regions.at(0).m_outline,
            Quadrilateral({155, 80}, {275, 140}, {300, 20}, {215, 0}));
}

TEST(RegionSquaring, AnOutlineThatEnclosesNothingFails) {
  VardenmorContext context = test::Load(Scene(20, 20));
  // An empty shape has no outline to put a rectangle around, and one such component makes the
  // whole call fail.
  AddComponent(context, {}, kText);
  EXPECT_EQ(BuildRegions(context), VS_FAILED);
}

}  // namespace
}  // namespace vesparol::imagelib
