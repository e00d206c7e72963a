/*
 * Tests the estimators that measure how far content is tilted, and the steps that square shapes to
 * that tilt. Votes for angles gather in a histogram, and ReadSkew turns it into an angle in
 * radians with a confidence. The inputs are component centroids in one test and foreground pixels
 * of a label map in others, and the pixel estimator must agree with VoteForegroundAngles followed
 * by ReadSkew. Angles are positive where a line descends to the right, since y grows downwards.
 */
#include "imagelib/finders/photo/core/skew_estimators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "regiontoolkit/tracing.h"
#include "support/drawn_map.h"
#include "support/library_context.h"
#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// Bins are a quarter of a degree wide and start at -45 degrees, so bin 183 reads -45 + 183 / 4 =
// 0.75. Bin 182, at half a degree, still falls into the dead band and reads 0. Two equal peaks are
// averaged when they are close: 200 and 204 give bin 202, or 5.5 degrees. One bin further apart
// they contradict each other, and the result is 0.
TEST(PhotoSkew, ReadsTheHighestBinsOutsideTheDeadBand) {
  const struct {
    std::vector<int> peaks;
    double degrees;
  } cases[] = {{{}, 0},           {{182}, 0},          {{183}, 0.75},  {{0}, -45},
               {{200, 204}, 5.5}, {{200, 201}, 5.125}, {{200, 205}, 0}};
  for (const auto& [peaks, degrees] : cases) {
    AngleHistogram votes{};
    for (const int bin : peaks) votes[bin] = 50;
    EXPECT_NEAR(ReadSkew(votes).radians, degrees * kDegree, 1e-9) << testing::PrintToString(peaks);
  }
}

TEST(PhotoSkew, FollowsTheWordsAndIgnoresOtherComponents) {
  std::vector<VardenmorComponent> components;
  const auto addLine = [&](int top, double degrees, bool nonText) {
    for (int x = 0; x < 600; x += nonText ? 5 : 20) {
      const int y = top + RoundHalfAway(x * std::tan(degrees * kDegree));
      components.push_back(ComponentFromShape(test::BoxShape({x, x + 4, y, y + 4})));
      components.back().m_nonText = nonText;
    }
  };
  // The steep line has 120 components against the 30 of a line of words. It stays in the list for
  // the second estimate, where it would pull the angle towards -20 degrees if non-text components
  // were counted.
  addLine(400, -20, true);
  EXPECT_EQ(EstimateSkewFromCentroidPairs(components).radians, 0.0);
  EXPECT_EQ(EstimateSkewFromCentroidPairs(components).confidence, 0.0);

  for (const int top : {10, 110, 230}) addLine(top, 3, false);
  const SkewEstimate skew = EstimateSkewFromCentroidPairs(components);
  EXPECT_NEAR(skew.radians, 3 * kDegree, 0.3 * kDegree);
  EXPECT_GT(skew.confidence, 0.99);
}

TEST(PhotoSkew, HollowingKeepsTheOutermostPixelsOfRowsAndColumns) {
  LabelMap map = test::Draw({".#..#..",  //
                             ".####..",  //
                             ".#.###.",  //
                             ".#####.",  //
                             "...#..."});
  // Gaps within a row count as filled before the column ends are sought. The blank pixels of the
  // top row therefore become foreground, and the pixels below them in the second row turn into
  // interior and are cleared.
  FillRowInteriors(map);
  EXPECT_EQ(test::Rows(map), (test::Picture{".####..",  //
                                            ".#..#..",  //
                                            ".#...#.",  //
                                            ".##.##.",  //
                                            "...#..."}));
}

TEST(PhotoSkew, NeedsTwentyPixels) {
  LabelMap map({80, 20});
  // The pixels rise by 1 in 4, which is 14.04 degrees, so the nearest quarter-degree bin gives
  // exactly 14. With nineteen pixels the estimator gives 0 instead, and the one added at (76, 19)
  // makes the difference.
  for (int y = 0; y < 19; ++y) map.At(4 * y, y) = kLabelForeground;
  EXPECT_EQ(EstimateSkewFromRuns(map, {75, 75}).radians, 0.0);
  map.At(76, 19) = kLabelForeground;
  EXPECT_NEAR(EstimateSkewFromRuns(map, {75, 75}).radians, 14 * kDegree, 1e-9);
}

TEST(PhotoSkew, ALongOutlineGetsMoreSamplesWhenTheyWouldLieFarApart) {
  // Ten thousand scattered pixels, of which no two samples give the same confidence.
  test::Noise noise(1);
  LabelMap map({300, 200});
  // One pixel falls into each cell of six, so there are 50 x 200 = 10000 whatever the noise
  // yields.
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; x += 6) map.At(x + noise.Between(0, 5), y) = kLabelForeground;
  }
  // The widest strides are 25, 8, 3 and, at 1 dpi, none at all.
  const struct {
    int dpi, leastDistance, count, stride;
  } cases[] = {{75, 10, 1000, 10}, {23, 3, 1000, 10}, {7, 1, 2000, 5}, {1, 0, 1000, 10}};
  for (const auto& [dpi, leastDistance, count, stride] : cases) {
    // The confidence serves as a fingerprint of the sampling, which the estimator does not report.
    // It must therefore match exactly, not within a tolerance.
    const SkewEstimate expected = ReadSkew(VoteForegroundAngles(map, count, stride, leastDistance));
    EXPECT_EQ(EstimateSkewFromRuns(map, {dpi, dpi}).confidence, expected.confidence) << dpi;
  }
}

TEST(PhotoSkew, EachComponentIsSquaredToItsOwn) {
  test::Scene scene(700, 300);
  // Each rectangle turns about its own centre, here (170, 150). The skew expected below has the
  // opposite sign to the angle given to Turn.
  scene.Turn(-5, 170, 150).Fill({50, 70, 290, 230}, test::Gray(0));
  scene.Turn(12, 520, 160).Fill({420, 100, 620, 220}, test::Gray(0));
  VardenmorContext context = test::Load(scene);
  LabelMap dark = context.m_gray;
  for (Label& pixel : dark.Bytes()) pixel = pixel == 0 ? kLabelForeground : kLabelBackground;
  for (const ShapeRecord& shape : TraceRegions(dark)) {
    context.m_components.push_back(ComponentFromShape(shape));
  }

  ASSERT_EQ(SquareComponentsToOwnSkew(context), VS_OK);
  ASSERT_EQ(context.m_components.size(), 2U);
  EXPECT_NEAR(context.m_components[0].m_Skew, 5 * kDegree, 1e-9);
  EXPECT_NEAR(context.m_components[1].m_Skew, -12 * kDegree, 1e-9);
  // The context is left with the skew of the last component.
  EXPECT_EQ(context.m_Skew, context.m_components[1].m_Skew);
  EXPECT_TRUE(context.m_components[0].HasRectangleOutline());
  EXPECT_NEAR(static_cast<double>(context.m_components[0].m_area), 241 * 161, 400);
}

// The upright cases are those too close to level, or at 45 degrees, where the box no longer
// determines the two sides. The corners run from the top left by way of the bottom left.
TEST(PhotoSkew, ATurnedRectangleIsInscribedInItsBox) {
  // Sides of (100, 10) and (-5, 50) pixels fill a box of 105 by 60.
  constexpr Box kBox{10, 115, 20, 80};
  const OutlinePolygon upright = Quadrilateral({10, 20}, {10, 80}, {115, 80}, {115, 20});
  const struct {
    double skew;
    OutlinePolygon outline;
  } cases[] = {{std::atan(0.1), Quadrilateral({15, 20}, {10, 70}, {110, 80}, {115, 30})},
               {-std::atan(0.1), Quadrilateral({10, 30}, {15, 80}, {115, 70}, {110, 20})},
               {0.5 * kDegree, upright},
               {45 * kDegree, upright},
               {-45 * kDegree, upright}};
  for (const auto& [skew, outline] : cases) {
    const ShapeRecord shape = BuildSkewedBoxPolygon(kBox, skew, {200, 100}).value();
    EXPECT_EQ(shape.m_outline, outline) << skew;
    EXPECT_EQ(shape.m_box, kBox);
    EXPECT_GT(shape.m_area, 4900);
  }
  // So near 45 degrees, a box this oblong holds no rectangle that touches its four sides, as the
  // shorter side would come out negative. The box itself must still be kept.
  EXPECT_EQ(BuildSkewedBoxPolygon(kBox, 44.75 * kDegree, {200, 100}).value().m_box, kBox);
}

}  // namespace
}  // namespace vesparol::imagelib
