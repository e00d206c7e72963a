/*
 * Tests the search for rectangles whose sides are lines of edge pixels. Line grids made by hand go
 * to the two builders, one pairing lines on both axes and the other letting the image border stand
 * in for missing sides. Both append regions to the context, with a confidence made of coverage,
 * relative support and a bonus for print sizes. DetectEdgeRectangles is then run as a whole on
 * drawn frames, where the region of highest confidence must be the frame.
 */
#include "imagelib/finders/photo/edges/edge_rectangles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "imagelib/finders/photo/edges/line_rectangles.h"
#include "imagelib/finders/photo/edges/score_factor.h"
#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// The context is filled by hand, without loading an image, so the resolution has to be set in both
// places.
VardenmorContext BedOf(Size size, int dpi) {
  VardenmorContext context;
  context.m_gray = ByteMap(size);
  context.m_resolution = {dpi, dpi};
  context.m_dpi = dpi;
  return context;
}

// A std::map iterates by ascending key, so the lines come out sorted by position.
std::vector<EdgeLine> LinesOf(const std::map<int, int>& edgePixelsByPosition) {
  std::vector<EdgeLine> lines;
  for (const auto& [position, pixels] : edgePixelsByPosition) {
    lines.push_back({position, position + 0.5, pixels});
  }
  return lines;
}

// Takes the columns first, although LineGrid holds the rows first.
LineGrid GridOf(const std::map<int, int>& columns, const std::map<int, int>& rows) {
  return {.rows = LinesOf(rows), .columns = LinesOf(columns)};
}

std::vector<Box> BoxesOf(const VardenmorContext& context) {
  std::vector<Box> boxes;
  for (const VardenmorRegion& region : context.m_regions) boxes.push_back(region.m_box);
  return boxes;
}

// A frame two pixels thick, turned about its top-left corner.
void DrawFrame(LabelMap& map, const Box& box, double skew) {
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) {
      // The pixel is turned back into the upright frame of the box, where u and v run along its
      // sides. The depth is then the distance to the nearest side, negative outside, and a band
      // from -1 to 1 gives the two pixels.
      const double u = (x - box.x0) * std::cos(skew) + (y - box.y0) * std::sin(skew);
      const double v = (y - box.y0) * std::cos(skew) - (x - box.x0) * std::sin(skew);
      const double depth = std::min({u, v, box.Width() - 1 - u, box.Height() - 1 - v});
      if (depth >= -1 && depth < 1) map.At(x, y) = kLabelForeground;
    }
  }
}

TEST(LineRectangles, TheFactorFollowsTheOrdinaryRectangle) {
  using enum RectangleKind;
  // Supports of 400, 300 and 300: 333 less a deviation of 47 is 286.
  const LineGrid mixed = GridOf({{0, 110}, {1, 110}, {2, 10}}, {{0, 90}, {1, 90}});
  EXPECT_DOUBLE_EQ(ComputeRectangleScoreFactor(mixed, kLinePairs, false), 1.615);
  EXPECT_DOUBLE_EQ(ComputeRectangleScoreFactor(mixed, kLinePairs, true), 1.8);
  EXPECT_DOUBLE_EQ(ComputeRectangleScoreFactor(mixed, kEdgeBounded, true), 1.765);

  // A single rectangle has no deviation, so the ordinary support equals the best.
  const LineGrid even = GridOf({{0, 90}, {1, 90}}, {{0, 90}, {1, 90}});
  EXPECT_DOUBLE_EQ(ComputeRectangleScoreFactor(even, kEdgeBounded, false), 1.8);
  EXPECT_DOUBLE_EQ(ComputeRectangleScoreFactor(even, kEdgeBounded, true), 2.05);

  // One overwhelming line makes the deviation so large that the factor ends at 1.5 for both kinds.
  const LineGrid uneven = GridOf({{0, 900}, {1, 1}, {2, 1}}, {{0, 1}, {1, 1}});
  EXPECT_DOUBLE_EQ(ComputeRectangleScoreFactor(uneven, kLinePairs, false), 1.5);
  EXPECT_DOUBLE_EQ(ComputeRectangleScoreFactor(uneven, kEdgeBounded, true), 1.5);

  // Columns 9 and 69 lie 60 pixels apart and the rows 40, which at 10 dpi is 6 by 4 inches.
  // Without column 9 the width is 64, and no print size fits.
  EXPECT_TRUE(
      HasPrintSizeRectangle(GridOf({{5, 1}, {9, 1}, {69, 1}}, {{0, 1}, {40, 1}}), {10, 10}));
  EXPECT_FALSE(HasPrintSizeRectangle(GridOf({{5, 1}, {69, 1}}, {{0, 1}, {40, 1}}), {10, 10}));
}

TEST(LineRectangles, ALineSupportsNoMoreThanItsSideAndCornersStayInTheImage) {
  VardenmorContext context = BedOf({70, 60}, 10);
  // Line centres at 9.5, 39.5 and 69.5 become box sides at 10, 40 and 70. The line at 70 would
  // give 71, outside an image 70 pixels wide, so it forms no box.
  const LineGrid grid = GridOf({{9, 40}, {39, 10}, {69, 40}, {70, 40}}, {{9, 60}, {49, 60}});
  ASSERT_EQ(AppendLinePairRectangles(context, grid, 1.0), VS_OK);
  ASSERT_THAT(BoxesOf(context),
              ElementsAre(Box{10, 40, 10, 50}, Box{10, 70, 10, 50}, Box{40, 70, 10, 50}));

  const VardenmorRegion& half = context.m_regions[0];
  // The rows have 60 edge pixels, but a side of 30 takes no more than 30 of them: 40 + 10 + 30 +
  // 30 = 110. This is divided by the perimeter of 140 and by the best support, the 200 of the wide
  // box.
  EXPECT_DOUBLE_EQ(half.m_confidence, 110.0 / 140 + 110.0 / 200);
  EXPECT_THAT(half.m_tags, FieldsAre(0, false));
  EXPECT_EQ(half.m_outline, Quadrilateral({10, 10}, {10, 50}, {40, 50}, {40, 10}));

  const VardenmorRegion& print = context.m_regions[1];
  // The wide box is fully covered and has the best support, and 60 x 40 pixels at 10 dpi earn the
  // 5 for a print size.
  EXPECT_DOUBLE_EQ(print.m_confidence, 1 + 1 + 5);
  EXPECT_THAT(print.m_tags, FieldsAre(0, true));
}

// Only sides that are lines enter the score; a side on the border adds neither support nor length.
// The first box has 15 + 10 + 25 = 50 edge pixels on sides of 15 + 15 + 25 = 55. The whole image
// has no line at all, and its 5 is the bonus for 6 by 4 inches.
TEST(LineRectangles, TheBorderStandsInForOneToFourSides) {
  VardenmorContext context = BedOf({60, 40}, 10);
  AppendEdgeBoundedRectangles(context, GridOf({{20, 15}, {45, 10}}, {{25, 25}}), 0);

  const struct {
    Box box;
    int borderSides;
    double score;  // The best support is 50.
  } expected[] = {
      {{20, 45, 25, 40}, 1, 50.0 / 55 + 1.0},
      {{20, 45, 0, 25}, 1, 50.0 / 75 + 1.0},
      {{0, 20, 25, 40}, 2, 35.0 / 35 + 0.7},
      {{0, 20, 0, 25}, 2, 35.0 / 45 + 0.7},
      {{20, 60, 25, 40}, 2, 40.0 / 55 + 0.8},
      {{20, 60, 0, 25}, 2, 40.0 / 65 + 0.8},
      {{0, 45, 25, 40}, 2, 35.0 / 60 + 0.7},
      {{0, 45, 0, 25}, 2, 35.0 / 70 + 0.7},
      {{45, 60, 25, 40}, 2, 25.0 / 30 + 0.5},
      {{45, 60, 0, 25}, 2, 25.0 / 40 + 0.5},
      {{0, 60, 25, 40}, 3, 25.0 / 60 + 0.5},
      {{0, 60, 0, 25}, 3, 25.0 / 60 + 0.5},
      {{20, 60, 0, 40}, 3, 15.0 / 40 + 0.3},
      {{0, 20, 0, 40}, 3, 15.0 / 40 + 0.3},
      {{45, 60, 0, 40}, 3, 10.0 / 40 + 0.2},
      {{0, 45, 0, 40}, 3, 10.0 / 40 + 0.2},
      {{0, 60, 0, 40}, 4, 5.0},
  };
  ASSERT_EQ(context.m_regions.size(), std::size(expected));
  for (int i = 0; i < std::ssize(expected); ++i) {
    const VardenmorRegion& region = context.m_regions[i];
    EXPECT_EQ(region.m_box, expected[i].box);
    EXPECT_THAT(region.m_tags, FieldsAre(expected[i].borderSides, i == 16));
    EXPECT_NEAR(region.m_confidence, expected[i].score, 1e-12);
  }

  context.m_regions.clear();
  // With a least score of 1.7 the box to the right of the column passes with 2. Its counterpart on
  // the left is fully covered as well, but its support of 60 out of 100 gives 1.6, and it is
  // dropped.
  AppendEdgeBoundedRectangles(context, GridOf({{20, 20}}, {{10, 40}, {30, 40}}), 1.7);
  EXPECT_THAT(BoxesOf(context), ElementsAre(Box{20, 60, 10, 30}, Box{0, 60, 0, 40}));
}

TEST(EdgeRectangles, AFrameIsFoundAtItsSkew) {
  for (const double skew : {0.0, 0.0873, -0.2094}) {
    SCOPED_TRACE(skew);
    VardenmorContext context = BedOf({400, 360}, 75);
    LabelMap edges(context.ImageSize());
    DrawFrame(edges, {90, 290, 100, 250}, skew);

    const EdgeSearchResult result = DetectEdgeRectangles(context, edges, edges);
    EXPECT_EQ(result.status, VS_OK);
    EXPECT_NEAR(result.skew.radians, skew, 0.005);
    EXPECT_GT(result.skew.confidence, 0.9);
    ASSERT_FALSE(context.m_regions.empty());

    const VardenmorRegion best =
        std::ranges::max(context.m_regions, {}, &VardenmorRegion::m_confidence);
    EXPECT_NEAR(best.m_Skew, skew, 0.005);
    // Turns (u, v) forward about the frame's top-left corner (90, 100), the reverse of what
    // DrawFrame does. Corner 0 is the top left and corner 2 the one opposite.
    const auto expectCorner = [&](Point corner, double u, double v) {
      EXPECT_THAT(90 + u * std::cos(skew) - v * std::sin(skew), DoubleNear(corner.x, 2.5));
      EXPECT_THAT(100 + u * std::sin(skew) + v * std::cos(skew), DoubleNear(corner.y, 2.5));
    };
    expectCorner(best.m_outline[0], 0, 0);
    expectCorner(best.m_outline[2], 200, 150);
  }
}

TEST(EdgeRectangles, APrintInTheCornerOfTheGlassNeedsOnlyTwoSides) {
  VardenmorContext context = BedOf({638, 500}, 75);
  LabelMap edges(context.ImageSize());
  // The left and top sides lie at -10, outside the map, so only the right and the bottom are
  // drawn. The box from the border to them has 450 x 300 pixels, or 6 by 4 inches.
  DrawFrame(edges, {-10, 450, -10, 300}, 0);

  // Without content there is no vote, and the upright direction is searched all the same.
  const EdgeSearchResult result = DetectEdgeRectangles(context, LabelMap(edges.Extent()), edges);
  EXPECT_THAT(result, FieldsAre(VS_OK, FieldsAre(0.0, 0.0), 1));
  ASSERT_FALSE(context.m_regions.empty());
  const VardenmorRegion best =
      std::ranges::max(context.m_regions, {}, &VardenmorRegion::m_confidence);
  EXPECT_EQ(best.m_box, (Box{0, 450, 0, 300}));
  EXPECT_THAT(best.m_tags, FieldsAre(2, true));
}

TEST(EdgeRectangles, MapsWithoutStraightEdgesGiveNothing) {
  test::Noise noise(2);
  // Finding nothing is a success, also for an empty map, a single pixel and a strip one pixel
  // wide. The noise of 10 percent must not add up to a line.
  for (const Size size : {Size{0, 0}, Size{1, 1}, Size{1, 10000}, Size{300, 200}}) {
    for (const int percent : {0, 10}) {
      VardenmorContext context = BedOf(size, 75);
      LabelMap edges(size);
      for (Label& pixel : edges.Bytes()) pixel = noise.Chance(percent);
      EXPECT_EQ(DetectEdgeRectangles(context, edges, edges).status, VS_OK);
      EXPECT_THAT(BoxesOf(context), IsEmpty());
    }
  }
}

}  // namespace
}  // namespace vesparol::imagelib
