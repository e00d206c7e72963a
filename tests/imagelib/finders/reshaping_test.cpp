/*
 * Checks the operations that change a shape record in place: replacing it with a given rectangle,
 * squaring it to the page's skew, and retracing it with its bays filled. The usual start is an
 * L-shaped record, whose outline, runs, box and area are compared after the call. The image size
 * matters throughout: it cuts a given rectangle, while squaring that would cross it keeps the old
 * shape. VS_OK therefore does not by itself mean that the shape changed.
 */
#include "imagelib/finders/common/reshaping.h"

#include <gtest/gtest.h>

#include <cmath>

#include "imagelib/imagelib.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/tracing.h"
#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using test::BoxShape;

constexpr Size kImage{40, 30};

// A square of 10 pixels without its top-right quarter.
ShapeRecord Ell(Point origin) {
  // The outline is closed, its last point repeating the first, and encloses 75 of the square's 100
  // pixels.
  const OutlinePolygon outline{{0, 0}, {5, 0}, {5, 5}, {10, 5}, {10, 10}, {0, 10}, {0, 0}};
  return ShapeFromOutline(Translated(outline, origin), kImage).value();
}

void ExpectShape(const ShapeRecord& actual, const ShapeRecord& expected) {
  EXPECT_EQ(actual.m_outline, expected.m_outline);
  EXPECT_EQ(actual.m_runs, expected.m_runs);
  EXPECT_EQ(actual.m_box, expected.m_box);
  EXPECT_EQ(actual.m_area, expected.m_area);
}

TEST(Reshaping, ARectangleReplacesTheShapeButNotTheBox) {
  ShapeRecord record = Ell({1, 2});
  ASSERT_EQ(VardenmorRectangularizePolygonRegionFromBBox(record, {10, 20, 5, 8}, kImage), VS_OK);
  // The outline, runs and area (10 * 3) are those of the new rectangle, while the box is still
  // that of the L at {1, 2}.
  ExpectShape(record, {.m_outline = {{10, 5}, {20, 5}, {20, 8}, {10, 8}, {10, 5}},
                       .m_runs = BoxShape({10, 20, 5, 8}).m_runs,
                       .m_box = {1, 11, 2, 12},
                       .m_area = 30});

  // Of this rectangle, x = 0 to 4 and y = 28 to 30 lie in the 40 x 30 image.
  ASSERT_EQ(RectangularizeRegion(record, {-5, 4, 28, 35}, kImage), VS_OK);
  EXPECT_EQ(record.m_area, 4 * 2) << "only the pixels inside the image count";
}

TEST(Reshaping, AFailureOrAnEmptyImageLeavesTheRecordAlone) {
  ShapeRecord record = Ell({10, 10});
  // A rectangle without height fails, and so does one that starts at y = 30, just below the image.
  // Retracing fails when the shape at {10, 10} lies wholly outside an 8 x 8 image.
  EXPECT_EQ(RectangularizeRegion(record, {10, 20, 5, 5}, kImage), VS_FAILED);
  EXPECT_EQ(RectangularizeRegion(record, {10, 20, 30, 35}, kImage), VS_FAILED);
  EXPECT_EQ(RetraceRegion(record, {8, 8}), VS_FAILED);
  // An image without width or height is no failure; the call succeeds and does nothing.
  EXPECT_EQ(RectangularizeRegion(record, {10, 20, 5, 8}, {0, 30}), VS_OK);
  EXPECT_EQ(RetraceRegion(record, {40, 0}), VS_OK);
  ExpectShape(record, Ell({10, 10}));

  ShapeRecord shapeless;
  EXPECT_EQ(SquareRegionToSkew(shapeless, 0, kImage), VS_FAILED);
  EXPECT_EQ(RetraceRegion(shapeless, kImage), VS_FAILED);
}

TEST(Reshaping, SquaringWithoutSkewGivesTheBox) {
  ShapeRecord record = Ell({0, 0});
  // The image is exactly as large as the box, so edges on the image border are still allowed.
  ASSERT_EQ(SquareRegionToSkew(record, 0, {10, 10}), VS_OK);
  ExpectShape(record, {.m_outline = {{0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 10}},
                       .m_runs = BoxShape({0, 10, 0, 10}).m_runs,
                       .m_box = {0, 10, 0, 10},
                       .m_area = 100});
}

// At a slope of 1/2 the shape spans u = 15 to 30 and v = 2.5 to 15.
TEST(Reshaping, SquaringFollowsTheSkew) {
  ShapeRecord record = Ell({10, 10});
  // With u = x + y/2 and v = y - x/2, the corner u = 15, v = 2.5 maps back to x = (15 - 1.25) /
  // 1.25 = 11 and y = (2.5 + 7.5) / 1.25 = 8. The image ends exactly at the largest x and y, 23
  // and 24.
  ASSERT_EQ(SquareRegionToSkew(record, std::atan(0.5), {23, 24}), VS_OK);
  EXPECT_EQ(record.m_outline, Quadrilateral({6, 18}, {18, 24}, {23, 14}, {11, 8}));
  EXPECT_EQ(record.m_box, (Box{6, 23, 8, 24}));
  // Both u and v are stretched by the square root of 1.25, hence the division, which gives 150.
  // The tolerance allows for pixels cut by the slanting edges.
  EXPECT_NEAR(static_cast<double>(record.m_area), 15 * 12.5 / 1.25, 10);
}

TEST(Reshaping, SquaringSparesRectanglesAndWhatWouldLeaveTheImage) {
  const struct {
    const char* why;
    ShapeRecord record;
    Size image;
  } cases[] = {
      {"has four corners", BoxShape({10, 20, 10, 20}), kImage},
      {"would reach x = -1", Ell({3, 10}), kImage},
      {"would reach y = -1", Ell({10, 1}), kImage},
      {"would reach x = 23", Ell({10, 10}), {22, 24}},
      {"would reach y = 24", Ell({10, 10}), {23, 23}},
  };
  // The corners move with the shape: at {10, 10} they span x = 6 to 23 and y = 8 to 24, so
  // starting at x = 3 shifts the left end to -1. The call still reports VS_OK, so only the
  // unchanged record shows that squaring was skipped.
  for (const auto& [why, before, image] : cases) {
    SCOPED_TRACE(why);
    ShapeRecord record = before;
    EXPECT_EQ(SquareRegionToSkew(record, std::atan(0.5), image), VS_OK);
    ExpectShape(record, before);
  }
}

TEST(Reshaping, RetracingClosesBaysButNotCorners) {
  LabelMap map = test::Draw({"........",  //
                             "..#..#..",  //
                             "..######",  //
                             "..###...",  //
                             "..#####."});
  ShapeRecord record = TakeRegions(map).front();
  ASSERT_EQ(RetraceRegion(record, map.Extent()), VS_OK);
  FillRunShape(map, record.m_runs);
  EXPECT_EQ(test::Rows(map), (test::Picture{"........",  //
                                            "..####..",  //
                                            "..######",  //
                                            "..#####.",  //
                                            "..#####."}));
  // The filled pixels lie between ink on their row or column, which raises the area from 16 to 20.
  // The steps at the right of rows 1, 3 and 4 stay open.
  EXPECT_EQ(
      record.m_outline,
      (OutlinePolygon{{2, 1}, {6, 1}, {6, 2}, {8, 2}, {8, 3}, {7, 3}, {7, 5}, {2, 5}, {2, 1}}));
  EXPECT_EQ(record.m_area, 20);
}

}  // namespace
}  // namespace vesparol::imagelib
