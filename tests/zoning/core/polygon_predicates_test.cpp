#include "zoning/core/polygon_predicates.h"

#include <gtest/gtest.h>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

const OutlinePolygon kSquare = Quadrilateral({0, 0}, {4, 0}, {4, 4}, {0, 4});

struct WindingCase {
  Point point;
  int winding;
};

TEST(PolygonTests, WindingOfTheSquareTellsInsideOnAndOutside) {
  const WindingCase cases[] = {
      {{2, 2}, 1},  // Clockwise on the screen, rising on the right: one turn.
      {{4, 2}, WINDING_ON_EDGE},
      {{2, 0}, WINDING_ON_EDGE},
      {{2, 4}, WINDING_ON_EDGE},
      {{0, 0}, WINDING_ON_EDGE},
      {{4, 4}, WINDING_ON_EDGE},
      {{0, 4}, WINDING_ON_EDGE},
      {{4, 0}, WINDING_ON_EDGE},
      {{5, 2}, 0},
      {{-1, 2}, 0},
      {{2, -1}, 0},
      {{2, 5}, 0},
      {{5, 4}, 0},  // On the line of the lower edge, past its end.
  };
  for (const auto& [point, winding] : cases) {
    SCOPED_TRACE(::testing::PrintToString(point));
    EXPECT_EQ(PolygonWindingNumber(point, kSquare), winding);
  }
}

TEST(PolygonTests, ReversedOutlineWindsTheOtherWay) {
  const OutlinePolygon reversed(kSquare.rbegin(), kSquare.rend());
  EXPECT_EQ(PolygonWindingNumber({2, 2}, reversed), -1);
  EXPECT_TRUE(PointInPolygon({2, 2}, reversed));
}

// Its two neighbours both lie higher up, so neither edge reaches its row from above.
TEST(PolygonTests, LowestCornerOfATurnedRectangleIsOnTheOutline) {
  const OutlinePolygon turned = Quadrilateral({2, 0}, {10, 4}, {8, 8}, {0, 4});
  EXPECT_EQ(PolygonWindingNumber({8, 8}, turned), WINDING_ON_EDGE);
  EXPECT_TRUE(PointInPolygon({8, 8}, turned));
  for (const Point vertex : turned)
    EXPECT_EQ(PolygonWindingNumber(vertex, turned), WINDING_ON_EDGE);
  EXPECT_EQ(PolygonWindingNumber({9, 8}, turned), 0);
  EXPECT_NE(PolygonWindingNumber({5, 5}, turned), 0);
}

TEST(PolygonTests, PolygonsInsideEachOther) {
  const OutlinePolygon inner = Quadrilateral({1, 1}, {3, 1}, {3, 3}, {1, 3});
  const OutlinePolygon across = Quadrilateral({2, 2}, {6, 2}, {6, 6}, {2, 6});
  EXPECT_TRUE(PolygonInsidePolygon(kSquare, kSquare));
  EXPECT_FALSE(PolygonContainedIn(kSquare, kSquare));  // Every vertex of each lies on the other.
  EXPECT_TRUE(PolygonInsidePolygon(inner, kSquare));
  EXPECT_TRUE(PolygonContainedIn(inner, kSquare));
  EXPECT_FALSE(PolygonInsidePolygon(kSquare, inner));
  EXPECT_FALSE(PolygonInsidePolygon(across, kSquare));
}

TEST(PolygonTests, RectangleInsidePolygonNeedsItsCornersInAndNoVertexOnIt) {
  EXPECT_TRUE(RectangleInsidePolygon({1, 3, 1, 3}, kSquare));
  EXPECT_TRUE(RectangleInsidePolygon({0, 2, 1, 3}, kSquare));   // Corners on the outline count.
  EXPECT_FALSE(RectangleInsidePolygon({0, 4, 0, 4}, kSquare));  // The square's corners lie on it.
  EXPECT_FALSE(RectangleInsidePolygon({2, 6, 1, 3}, kSquare));
  // Its corners lie in both arms of the U, but the U's inner corners lie inside it.
  const OutlinePolygon u{{0, 0}, {2, 0}, {2, 3}, {4, 3}, {4, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}};
  EXPECT_FALSE(RectangleInsidePolygon({1, 5, 1, 5}, u));
}

TEST(PolygonTests, RectangleOverlapsPolygonIgnoresPointsOnOutlines) {
  EXPECT_FALSE(RectangleOverlapsPolygon({4, 8, 0, 4}, kSquare));  // A shared side.
  EXPECT_FALSE(RectangleOverlapsPolygon({0, 4, 0, 4}, kSquare));  // The same outline.
  EXPECT_TRUE(RectangleOverlapsPolygon({2, 6, 2, 6}, kSquare));
  EXPECT_TRUE(RectangleOverlapsPolygon({1, 3, 1, 3}, kSquare));    // Its corners are inside.
  EXPECT_TRUE(RectangleOverlapsPolygon({-1, 5, -1, 5}, kSquare));  // The square's corners are.
}

TEST(PolygonTests, CountPolygonOverlapCountsCommonPixels) {
  const Size image{10, 10};
  const OutlinePolygon besides = Quadrilateral({4, 0}, {8, 0}, {8, 4}, {4, 4});
  const OutlinePolygon halfOver = Quadrilateral({2, 0}, {6, 0}, {6, 4}, {2, 4});
  const OutlinePolygon leftOfImage = Quadrilateral({-2, 0}, {2, 0}, {2, 4}, {-2, 4});
  EXPECT_EQ(CountPolygonOverlap(image, kSquare, kSquare), 16);
  EXPECT_EQ(CountPolygonOverlap(image, kSquare, besides), 0);
  EXPECT_EQ(CountPolygonOverlap(image, kSquare, halfOver), 8);
  EXPECT_EQ(CountPolygonOverlap(image, leftOfImage, leftOfImage), 8);  // Only the image counts.
}

TEST(PolygonTests, CountPolygonOverlapNeedsOutlinesThatCrossARow) {
  const OutlinePolygon flat{{0, 2}, {4, 2}, {0, 2}};
  const OutlinePolygon belowImage = Quadrilateral({0, 12}, {4, 12}, {4, 16}, {0, 16});
  EXPECT_EQ(CountPolygonOverlap({10, 10}, kSquare, flat), std::nullopt);
  EXPECT_EQ(CountPolygonOverlap({10, 10}, belowImage, kSquare), std::nullopt);
}

TEST(PolygonTests, RoundAbsRoundsTheMagnitudeHalfUp) {
  EXPECT_EQ(RoundAbs(-2.5), 3);
  EXPECT_EQ(RoundAbs(2.4999), 2);
  EXPECT_EQ(RoundAbs(2.5), 3);
  EXPECT_EQ(RoundAbs(-0.4), 0);
  EXPECT_EQ(RoundAbs(0), 0);
}

}  // namespace
}  // namespace vesparol::zoning
