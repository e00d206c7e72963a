#include "zoning/classify/geometry/region_measures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/drawn_map.h"
#include "zoning/classify/common/geometry_page.h"

namespace vesparol::zoning {
namespace {

using test::GeometryPage;
using ::testing::DoubleEq;

constexpr Size kPage{160, 100};
constexpr Box kRegion{20, 70, 20, 40};  // 50 x 20.

TEST(MeasureAlongSkew, ARegionWithoutInkHasNoRuns) {
  GeometryPage page(kPage);
  ZoningState& state = page.Zone();
  page.Add(kRegion);
  const AlongSkewMeasures measures = MeasureAlongSkew(state, 1);
  EXPECT_EQ(measures.inkShare, 0);
  EXPECT_EQ(measures.longestRun, 0);
  EXPECT_EQ(measures.meanRun, 0);
  EXPECT_EQ(measures.runEdges, 0);
}

TEST(MeasureAlongSkew, AStrokeAlongTheLinesIsOneRun) {
  GeometryPage page(kPage);
  page.Paint({30, 60, 30, 31});
  ZoningState& state = page.Zone();
  page.Add(kRegion);
  const AlongSkewMeasures measures = MeasureAlongSkew(state, 1);
  EXPECT_EQ(measures.longestRun, 30);
  EXPECT_THAT(measures.meanRun, DoubleEq(30));
  EXPECT_EQ(measures.runEdges, 2);
  EXPECT_THAT(measures.inkShare, DoubleEq(30.0 / 1000));

  // Across the lines, the stroke is 30 runs of one pixel.
  state.m_regions[1].m_orientation = 90;
  const AlongSkewMeasures across = MeasureAlongSkew(state, 1);
  EXPECT_EQ(across.longestRun, 1);
  EXPECT_EQ(across.runEdges, 60);
}

TEST(MeasureAlongSkew, NothingIsMeasuredWithoutAValidParent) {
  GeometryPage page(kPage);
  page.Paint({30, 60, 30, 31});
  ZoningState& state = page.Zone();
  page.Add(kRegion).m_parent = 5;
  EXPECT_EQ(MeasureAlongSkew(state, 1).runEdges, 0);
}

TEST(MeasureNeighbourLevelOccupancy, CountsWhatLiesOffTheBackgroundsBands) {
  GeometryPage page(kPage);
  page.Paint({30, 60, 30, 31});
  ZoningState& state = page.Zone();
  page.Add(kRegion);
  const NeighbourLevelOccupancy onPaper = MeasureNeighbourLevelOccupancy(state, 1);
  EXPECT_EQ(onPaper.count, 30);
  EXPECT_THAT(onPaper.share, DoubleEq(30.0 / 1000));
  EXPECT_THAT(onPaper.overlapShare, DoubleEq(1));

  // Without the page's background every pixel is open.
  state.m_regions[0].m_isBackgroundLevel = false;
  const NeighbourLevelOccupancy alone = MeasureNeighbourLevelOccupancy(state, 1);
  EXPECT_THAT(alone.share, DoubleEq(1));
  EXPECT_EQ(alone.overlapShare, 0);
}

TEST(MeasureDistanceToBox, DistancesAreToTheLinesThroughTheSides) {
  GeometryPage page(kPage);
  ZoningState& state = page.Zone();
  page.Add({10, 11, 30, 35});   // On the left side of region 3's box.
  page.Add({13, 15, 40, 41});   // Three and four columns right of it, far from its rows.
  page.Add({10, 100, 20, 80});  // The box.
  const EdgeDistances onSide = MeasureDistanceToBox(state, 1, 3, 0);
  EXPECT_EQ(onSide.meanDistance, 0);
  EXPECT_EQ(onSide.nearShare, 1);
  const EdgeDistances inside = MeasureDistanceToBox(state, 2, 3, 3);
  EXPECT_THAT(inside.meanDistance, DoubleEq(3.5));
  EXPECT_THAT(inside.nearShare, DoubleEq(0.5));
  EXPECT_EQ(MeasureDistanceToBox(state, 3, 3, 3).meanDistance, 0);
}

TEST(MeasureRowColumnOccupancy, EachPixelTakesTheNearerMarkOfItsRowAndColumn) {
  const Box window{10, 16, 20, 24};
  const RunShape shape =
      vesparol::test::DrawRuns({"..####", "......", "......", "...##."}, window.Origin());
  Window edges(window, kPage);
  // The top row's pixel in column 2 is three rows from its mark, and the others of that row
  // have none; the bottom row's pixels are one and two columns from theirs.
  static_cast<LabelMap&>(edges) = vesparol::test::Draw({"......", "......", "......", "#.#..."});
  const EdgeDistances distances =
      MeasureRowColumnOccupancy(edges, shape, kLabelForeground, 2, {1, 1});
  EXPECT_THAT(distances.meanDistance, DoubleEq(2));
  EXPECT_THAT(distances.nearShare, DoubleEq(2.0 / 3));

  const EdgeDistances unmarked =
      MeasureRowColumnOccupancy(Window(window, kPage), shape, kLabelForeground, 2, {1, 1});
  EXPECT_EQ(unmarked.meanDistance, 0);
  EXPECT_EQ(unmarked.nearShare, 0);
}

}  // namespace
}  // namespace vesparol::zoning
