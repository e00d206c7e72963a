#include "imagelib/finders/photo/selection/edge_support.h"

#include <gtest/gtest.h>

#include <cmath>

#include "imagelib/finders/photo/selection/candidate_lists.h"
#include "regiontoolkit/painting.h"

namespace vesparol::imagelib {
namespace {

using test::BoxShape;

TEST(EdgeSupport, CountsRunEndsWithAnEdgeAtMostAPixelAway) {
  const LabelMap edges = test::Draw({"....#......",    // Too far above.
                                     "...#.......",    // Supports the top of column 3.
                                     "#.........#",    // Too far either side.
                                     ".#.....#...",    // Supports both ends of row 3.
                                     ".........#.",    // Supports the right end of row 4.
                                     "...........",    //
                                     "...........",    //
                                     "......#...."});  // Supports the bottom of column 6.
  // 5 rows and 7 columns have 24 ends. The edge at (7, 3) also supports the top of its column.
  EXPECT_EQ(MeasureEdgeSupport(BoxShape({2, 9, 2, 7}), edges), 6.0 / 24);
}

TEST(EdgeSupport, EndsOnTheBorderAreNotTested) {
  const LabelMap edges = test::Draw({"###.", "....", "....", "....", "...."});
  EXPECT_EQ(MeasureEdgeSupport(BoxShape({0, 4, 1, 4}), edges), 3.0 / 8);
  EXPECT_EQ(MeasureEdgeSupport(BoxShape({0, 4, 0, 5}), edges), 0.0);
}

TEST(EdgeSupport, WeighsConfidencesAgainstTheBestSupported) {
  // Bands across the bed have 2000 ends each, and an edge under a whole column supports two.
  const auto weigh = [](int firstColumns, int secondColumns) {
    VardenmorContext context = test::BedWith({{{0, 1000, 10, 20}, 2}, {{0, 1000, 30, 40}, 3}});
    LabelMap edges(context.ImageSize());
    FillRunShape(edges, BoxShape({0, firstColumns, 10, 20}).m_runs);
    FillRunShape(edges, BoxShape({0, secondColumns, 30, 40}).m_runs);
    EXPECT_EQ(WeighByEdgeSupport(context.m_regions, edges), VS_OK);
    return std::vector{context.m_regions[0].m_confidence, context.m_regions[1].m_confidence};
  };
  const auto are = [](double first, double second) {
    return testing::Pointwise(testing::DoubleNear(0.001), {first, second});
  };
  EXPECT_THAT(weigh(1000, 500), are(2 * 100, 3 * 4 * std::pow(0.5, 0.25)));
  EXPECT_THAT(weigh(200, 400), are(2 * 2.25 * std::pow(0.5, 0.25), 3 * 9));  // As 1/3 and 2/3.
  EXPECT_THAT(weigh(0, 800), are(0, 3 * 25));
  EXPECT_THAT(weigh(0, 0), are(2, 3));
}

TEST(EdgeSupport, AnOutlineWithoutWidthFails) {
  VardenmorContext context = test::BedWith({{{5, 5, 0, 10}, 1}});
  EXPECT_EQ(WeighByEdgeSupport(context.m_regions, LabelMap(context.ImageSize())), VS_FAILED);
}

}  // namespace
}  // namespace vesparol::imagelib
