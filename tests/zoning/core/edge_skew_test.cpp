#include "zoning/core/edge_skew.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/scan_conversion.h"

namespace vesparol::zoning {
namespace {

constexpr int kUnit = 75;

// A filled rectangle with sides `along` times `lengths` and its perpendicular (turned a quarter
// clockwise) times `widths`, on a map that leaves a margin of 5 pixels around it.
LabelMap TurnedRectangle(Point along, int lengths, int widths) {
  const Point across{-along.y, along.x};
  const Point a{along.x * lengths, along.y * lengths};
  const Point b{across.x * widths, across.y * widths};
  const OutlinePolygon outline = Quadrilateral({0, 0}, a, {a.x + b.x, a.y + b.y}, b);
  const Box bounds = PointListBounds(outline);
  LabelMap map({bounds.Width() + 10, bounds.Height() + 10});
  EXPECT_TRUE(RasterizePolygon(map, Translated(outline, {5 - bounds.x0, 5 - bounds.y0})));
  return map;
}

LabelMap Filled(Size size) { return LabelMap(size, kLabelForeground); }

// A least-squares slope through n points that each lie within half a pixel of a line differs
// from the line's by at most 0.5 * sum |i - mean| / sum (i - mean)^2, about 3 * 0.5 / n.
double GridTolerance(int points) { return 1.5 / points; }

// Sides of 400 and 100 pixels: the top and bottom weigh about 400 each, the left and right about
// 100, so S is about 800 against a limit of 0.7 * 500 = 350, not reduced as 5 * 75 > 350.
TEST(EdgeSkew, AnUprightRectangleIsValidAtZero) {
  const EdgeSkew estimate = EstimateSkewFromEdges(Filled({400, 100}), kUnit);
  EXPECT_EQ(estimate.skew, 0);
  EXPECT_TRUE(estimate.valid);
}

// Turned by atan(1/19) = 3.01 degrees either way, wide or tall. A line that descends to the right
// is a positive angle; so is an upright edge that leans to the left as it descends. The long sides
// are 20 * 19.03 = 380 pixels, of which the corners take up to 5 + 20 columns or rows: the fits
// rest on at least 355 points.
TEST(EdgeSkew, TurnedRectanglesMeasureTheirAngle) {
  struct Case {
    Point along;
    int lengths;
    int widths;
    double skew;
  };
  const double turn = std::atan(1.0 / 19);
  for (const Case& c : {Case{{19, 1}, 20, 5, turn}, Case{{19, -1}, 20, 5, -turn},
                        Case{{1, 19}, 20, 5, -turn}, Case{{-1, 19}, 20, 5, turn}}) {
    const LabelMap map = TurnedRectangle(c.along, c.lengths, c.widths);
    const EdgeSkew estimate = EstimateSkewFromEdges(map, kUnit);
    EXPECT_NEAR(estimate.skew, c.skew, GridTolerance(355)) << c.along.x << "," << c.along.y;
    EXPECT_TRUE(estimate.valid);
    const WeightedEdgeSkew weighted = EstimateSkewFromEdgesWeighted(map, 0, true, kUnit);
    EXPECT_NEAR(weighted.skew, c.skew, GridTolerance(355));
    const bool wide = std::abs(c.along.x) > std::abs(c.along.y);
    const int longSides = wide ? kTopEdge | kBottomEdge : kLeftEdge | kRightEdge;
    EXPECT_EQ(weighted.edgeMask, longSides);
  }
}

// Each edge of a filled square of 100 is fitted on all its points with residuals of 0, so its
// variance is the floor v = 0.1302 and it weighs 100 * (100 - v) / 100 * (100 - v) / 100 = 99.74.
// Both directions weigh the same.
TEST(EdgeSkew, ASquareAveragesAllFourEdges) {
  const WeightedEdgeSkew estimate =
      EstimateSkewFromEdgesWeighted(Filled({100, 100}), 0, true, kUnit);
  EXPECT_EQ(estimate.skew, 0);
  EXPECT_EQ(estimate.edgeMask, kBottomEdge | kTopEdge | kLeftEdge | kRightEdge);
  EXPECT_EQ(estimate.totalWeight, 399);
  EXPECT_EQ(estimate.weightBottom, 100);
  EXPECT_EQ(estimate.weightRight, 100);
}

// A map 200 wide and 40 high whose top is row 0 throughout. Its bottom descends one row every 20
// columns over the first `slopeColumns` columns, 2.9 degrees off the top, and zigzags by 8 rows
// over the rest, where cleaning removes every pair. The left and right edges weigh at most 40
// each, so the top and bottom decide. A bottom of n points weighs about n * n / 200 against the
// top's 200: 72 for 120 columns, which is below half and drops out, 128 for 160, which stays and
// pulls the mean to 128 / 328 of its angle.
TEST(EdgeSkew, OfTwoDisagreeingEdgesOnlyTheMuchWeakerDropsOut) {
  struct Case {
    int slopeColumns;
    double share;
  };
  const double bottomAngle = std::atan(1.0 / 20);
  for (const Case& c : {Case{120, 0}, Case{160, 128.0 / 328}}) {
    LabelMap map({200, 40});
    for (int x = 0; x < 200; ++x) {
      const int bottom = x < c.slopeColumns ? 20 + x / 20 : x % 2 == 0 ? 39 : 31;
      for (int y = 0; y <= bottom; ++y) map.At(x, y) = kLabelForeground;
    }
    const EdgeSkew estimate = EstimateSkewFromEdges(map, kUnit);
    EXPECT_NEAR(estimate.skew, c.share * bottomAngle, c.share * GridTolerance(c.slopeColumns))
        << c.slopeColumns;
  }
}

// The shape fills rows 0 to 99 of columns 10 to 59, and so ends on the last column. Ignoring that
// column empties the right edge, and the remaining edges keep their weights.
TEST(EdgeSkew, PointsOnTheNamedBorderDoNotCount) {
  LabelMap map({60, 100});
  for (int y = 0; y < 100; ++y) {
    for (int x = 10; x < 60; ++x) map.At(x, y) = kLabelForeground;
  }
  const WeightedEdgeSkew all = EstimateSkewFromEdgesWeighted(map, 0, false, kUnit);
  EXPECT_EQ(all.edgeMask, kBottomEdge | kTopEdge | kLeftEdge | kRightEdge);
  EXPECT_EQ(all.weightRight, 100);
  const WeightedEdgeSkew inside = EstimateSkewFromEdgesWeighted(map, kRightEdge, false, kUnit);
  EXPECT_EQ(inside.edgeMask, kBottomEdge | kTopEdge | kLeftEdge);
  EXPECT_EQ(inside.weightRight, 0);
  EXPECT_EQ(inside.weightLeft, 100);
  EXPECT_EQ(inside.skew, 0);
}

// The weighted estimate wants half of each side. Rows 40 to 99 reach the last column, so only the
// 40 rows above are left of the right edge; it weighs 40 / 100 * 40 = 16 < 50 and does not count.
// The top steps down at column 50 and keeps 40 columns: 40 / 60 * 40 = 26.7 < 30, nor does it.
TEST(EdgeSkew, TheWeightedEstimateWantsHalfOfEachSide) {
  LabelMap map({60, 100});
  for (int y = 0; y < 100; ++y) {
    for (int x = 10; x < (y < 40 ? 50 : 60); ++x) map.At(x, y) = kLabelForeground;
  }
  const WeightedEdgeSkew estimate = EstimateSkewFromEdgesWeighted(map, kRightEdge, false, kUnit);
  EXPECT_EQ(estimate.weightRight, 0);
  EXPECT_EQ(estimate.weightTop, 0);
  EXPECT_EQ(estimate.edgeMask, kBottomEdge | kLeftEdge);
}

TEST(EdgeSkew, MapsWithoutShapeGiveNoEstimate) {
  EXPECT_FALSE(EstimateSkewFromEdges(LabelMap({50, 50}), kUnit).valid);
  EXPECT_FALSE(EstimateSkewFromEdges(LabelMap({0, 50}), kUnit).valid);

  const WeightedEdgeSkew blank = EstimateSkewFromEdgesWeighted(LabelMap({50, 50}), 3, true, kUnit);
  EXPECT_EQ(blank.edgeMask, 0);
  EXPECT_EQ(blank.totalWeight, 0);
  const WeightedEdgeSkew none = EstimateSkewFromEdgesWeighted(LabelMap({50, 0}), 3, true, kUnit);
  EXPECT_EQ(none.edgeMask, 3);
  EXPECT_EQ(none.totalWeight, 0);
  EXPECT_EQ(none.skew, 0);
}

}  // namespace
}  // namespace vesparol::zoning
