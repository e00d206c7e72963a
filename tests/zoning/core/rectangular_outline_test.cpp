#include "zoning/core/rectangular_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/scan_conversion.h"

namespace vesparol::zoning {
namespace {

constexpr Resolution kDpi{75, 75};
constexpr Size kImage{500, 500};

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator*(int k, Point a) { return {k * a.x, k * a.y}; }

RegionRecord Region(OutlinePolygon outline, std::int64_t area) {
  RegionRecord region;
  region.m_outline = std::move(outline);
  region.ComputeBounds();
  region.m_area = area;
  region.m_skew = 1;  // Rewritten by every test that does not fail.
  return region;
}

// A rectangle of `lengths` steps `along` and `widths` steps across, a quarter turn clockwise.
OutlinePolygon TurnedRectangle(Point corner, Point along, int lengths, int widths) {
  const Point across{-along.y, along.x};
  return Quadrilateral(corner, corner + lengths * along, corner + lengths * along + widths * across,
                       corner + widths * across);
}

// As for the edge skew: a least-squares slope through n points within half a pixel of a line.
double GridTolerance(int points) { return 1.5 / points; }

// The fitted left and right sides are the first and last interior column, L - 1 apart, so the
// fitted area (L - 1)² falls short of L² by 4.9 % for L = 40 and 5.1 % for L = 39.
TEST(RectangularOutline, AnUprightSquareMustFillItsBox) {
  for (const int side : {40, 39}) {
    const OutlinePolygon outline = BoxOutline({20, 20 + side, 30, 30 + side});
    RegionRecord region = Region(outline, std::int64_t{side} * side);
    const RectangleTest test = TestRectangularOutline(region, kImage, kDpi);
    EXPECT_EQ(test.status, ZS_OK);
    EXPECT_EQ(test.isRectangle, side == 40) << side;
    EXPECT_EQ(region.m_skew, 0) << side;
    EXPECT_EQ(region.m_area, std::int64_t{side} * side);
  }
}

TEST(RectangularOutline, ARectangleTakesTheRunsOfItsOutline) {
  const OutlinePolygon outline = TurnedRectangle({60, 20}, {19, 1}, 10, 10);
  RegionRecord region = Region(outline, 190 * 190);
  EXPECT_TRUE(TestRectangularOutline(region, kImage, kDpi).isRectangle);
  EXPECT_EQ(region.m_runs, ScanConvertPolygon(outline, kImage.height));
  EXPECT_EQ(region.m_area, 190 * 190);
}

// Squares of side 10 * 19.03 = 190 turned by atan(1/19) = 3.01 degrees. A side whose line
// descends to the right, or leans to the left as it descends, is a positive angle. Near the
// corners the profiles follow the neighbouring side for up to 10 entries, so each fit rests on
// at least 180 points.
TEST(RectangularOutline, ATurnedSquareMeasuresItsAngle) {
  const double turn = std::atan(1.0 / 19);
  for (const int sign : {1, -1}) {
    RegionRecord region = Region(TurnedRectangle({60, 60}, {19, sign}, 10, 10), 190 * 190);
    const RectangleTest test = TestRectangularOutline(region, kImage, kDpi);
    EXPECT_EQ(test.status, ZS_OK);
    EXPECT_TRUE(test.isRectangle) << sign;
    EXPECT_NEAR(region.m_skew, sign * turn, GridTolerance(180)) << sign;
  }
}

// A square of side 3 * 143 = 429 turned by atan(1/143) = 0.40 degrees; on the pixel grid its sides
// measure about 0.36 degrees, below the half degree under which a shape counts as upright.
TEST(RectangularOutline, ASlightTurnCountsAsUpright) {
  RegionRecord region = Region(TurnedRectangle({20, 20}, {143, 1}, 3, 3), 429 * 429);
  EXPECT_TRUE(TestRectangularOutline(region, kImage, kDpi).isRectangle);
  EXPECT_EQ(region.m_skew, 0);
}

// Trapezoids 300 wide and 400 high, over 21 square inches, so the sides must agree within 1
// degree.
// Leaning 2 degrees each way, the left and right sides agree with no other and the top and bottom
// only with each other: two votes are too few. Leaning 0.72 degrees, each agrees with the top and
// bottom but not with the other (1.43 degrees apart), the top and bottom win with four votes,
// and the opposite leans cancel in the mean. The grid moves each angle by at most 0.21 degrees.
// The fitted sides enclose 299.5 * 399 of the 310 * 400 box, 3.6 % less, which passes.
TEST(RectangularOutline, SidesVoteForTheAngle) {
  struct Case {
    int lean;  // Pixels over the height.
    bool isRectangle;
  };
  for (const Case& c : {Case{14, false}, Case{5, true}}) {
    const OutlinePolygon trapezoid{
        {50, 20}, {350, 20}, {350 + c.lean, 420}, {50 - c.lean, 420}, {50, 20}};
    RegionRecord region = Region(trapezoid, (300 + c.lean) * 400);
    const RectangleTest test = TestRectangularOutline(region, kImage, kDpi);
    EXPECT_EQ(test.isRectangle, c.isRectangle) << c.lean;
    EXPECT_EQ(region.m_skew, 0) << c.lean;
  }
}

// Trapezoids 800 wide and 400 high whose left and right sides lean outwards by `lean` pixels,
// atan(10 / 400) = 1.43 or atan(16 / 400) = 2.29 degrees each way. The tolerance follows the
// record's area, 1 degree above 4 square inches (22500 pixels at 75 dpi), 2 up to that and 3 up to
// 1 square inch (5625 pixels). Where it holds a lean, both leaning sides agree with the upright
// top and bottom, and the left side, which keeps all of its 400 rows, decides. Where it does not,
// the top and bottom have two votes only. The fitted sides enclose at least 95.6 % of the box.
TEST(RectangularOutline, SmallerShapesMayLeanFurther) {
  struct Case {
    int lean;
    std::int64_t area;
    bool isRectangle;
  };
  for (const Case& c : {Case{10, 22501, false}, Case{10, 22500, true}, Case{16, 22500, false},
                        Case{16, 5625, true}}) {
    const OutlinePolygon trapezoid{
        {50, 20}, {850, 20}, {850 + c.lean, 420}, {50 - c.lean, 420}, {50, 20}};
    RegionRecord region = Region(trapezoid, c.area);
    const RectangleTest test = TestRectangularOutline(region, {1000, 500}, kDpi);
    EXPECT_EQ(test.isRectangle, c.isRectangle) << c.lean << " " << c.area;
    EXPECT_EQ(region.m_skew, 0) << c.lean << " " << c.area;
  }
}

// A tab 30 pixels high on the top side of a turned rectangle 380 by 95: cleaning and the fit
// leave it out of the top line, but it lifts the box by 21 pixels, so the fitted sides enclose far
// less than the rectangle the box stands for. The measured skew stays; its short sides rest on
// about 85 points.
TEST(RectangularOutline, AShapeThatFailsOnlyTheBoxKeepsItsSkew) {
  const Point corner{60, 60};
  const Point tabStart = corner + 9 * Point{19, 1};
  const Point tabEnd = corner + 10 * Point{19, 1};
  const OutlinePolygon outline{corner,
                               tabStart,
                               tabStart + Point{0, -30},
                               tabEnd + Point{0, -30},
                               tabEnd,
                               corner + 20 * Point{19, 1},
                               corner + 20 * Point{19, 1} + 5 * Point{-1, 19},
                               corner + 5 * Point{-1, 19},
                               corner};
  RegionRecord region = Region(outline, 380 * 95 + 19 * 30);
  const RunShape before = region.m_runs;
  const RectangleTest test = TestRectangularOutline(region, kImage, kDpi);
  EXPECT_EQ(test.status, ZS_OK);
  EXPECT_FALSE(test.isRectangle);
  EXPECT_NEAR(region.m_skew, std::atan(1.0 / 19), GridTolerance(85));
  EXPECT_EQ(region.m_runs, before);
}

TEST(RectangularOutline, AnOutlineThatCrossesNoRowFails) {
  for (const Box& box : {Box{10, 40, 600, 620}, Box{600, 620, 10, 40}, Box{10, 40, 20, 20}}) {
    RegionRecord region = Region(BoxOutline(box), 0);
    EXPECT_EQ(TestRectangularOutline(region, kImage, kDpi).status, ZS_FAILED);
    EXPECT_EQ(region.m_skew, 1);
  }
}

}  // namespace
}  // namespace vesparol::zoning
