/*
 * Draws scenes at known angles and checks both results of the skew estimate: the angle itself, and
 * the picture outlines that are replaced by rectangles squared to it. Deskewed finds the
 * components and runs the estimate, and SkewDegrees converts the result back to the scene's
 * degrees and sign. Pictures take their rectangles in component order, so an early one can block a
 * later one.
 */
#include "imagelib/legacy/structure/page_skew.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "regiontoolkit/map_rects.h"
#include "support/library_context.h"
#include "support/scene.h"

namespace vesparol::imagelib {
namespace {

using test::Gray;
using test::Scene;

VardenmorContext Deskewed(const Scene& scene) {
  VardenmorContext context = test::LoadComponents(scene);
  EXPECT_EQ(EstimateSkew(context), VS_OK);
  return context;
}

// Counter-clockwise, as the scene is turned.
double SkewDegrees(const Scene& scene) { return -Deskewed(scene).m_Skew * 180 / std::numbers::pi; }

TEST(PageSkew, ATurnedPageMeasuresItsAngle) {
  for (const bool onItsSide : {false, true}) {
    for (const double degrees : {-30.0, -7.0, -2.0, 1.5, 3.0, 12.0}) {
      Scene scene(600, 600);
      scene.Turn(degrees).Words({120, 120, 480, 480}, {.wordGap = 6, .onItsSide = onItsSide});
      EXPECT_NEAR(SkewDegrees(scene), degrees, 0.26) << "on its side: " << onItsSide;
    }
  }
}

TEST(PageSkew, ASlightTurnCountsAsNone) {
  for (const double degrees : {0.0, 0.3, -0.3}) {
    EXPECT_EQ(SkewDegrees(Scene(600, 600).Turn(degrees).Words({50, 200, 550, 400})), 0);
  }
}

TEST(PageSkew, NeedsTwentyWords) {
  // A word and its gap take 28 pixels, so the width of the line sets the number of words exactly.
  const auto line = [](int words) {
    return SkewDegrees(
        Scene(700, 200).Turn(5).Words({50, 97, 50 + 28 * words, 103}, {.wordGap = 8}));
  };
  EXPECT_EQ(line(19), 0);
  EXPECT_NEAR(line(20), 5, 0.26);
}

TEST(PageSkew, NonTextDoesNotVote) {
  Scene scene(700, 200);
  scene.Turn(5);
  // Thirty marks would be enough to vote, so it is the flag set below that silences them and keeps
  // them out of the work map.
  for (int x = 50; x < 650; x += 20) scene.Fill({x, 95, x + 10, 105}, Gray(0));
  VardenmorContext context = test::LoadComponents(scene);
  for (VardenmorComponent& component : context.m_components) component.m_nonText = true;

  ASSERT_EQ(EstimateSkew(context), VS_OK);
  EXPECT_EQ(context.m_Skew, 0);
  EXPECT_EQ(CountForeground(context.m_workMap), 0);
}

TEST(PageSkew, SquaresAPictureToTheText) {
  Scene scene(600, 600);
  scene.Turn(-6).Words({100, 100, 500, 250}).Fill({150, 300, 450, 450}, Gray(0));
  scene.Fill({400, 400, 450, 450}, Gray(255));

  const VardenmorComponent picture = Deskewed(scene).m_components.back();
  ASSERT_TRUE(picture.HasRectangleOutline());
  const Point left = picture.m_outline[0];
  const Point right = picture.m_outline[1];
  EXPECT_NEAR(std::atan2(right.y - left.y, right.x - left.x) * 180 / std::numbers::pi, 6, 0.5);
  // The white corner is 50 x 50 = 2500 pixels, more than the tolerance, so this fails unless the
  // rectangle has filled it in.
  EXPECT_NEAR(static_cast<double>(picture.m_area), 300 * 150, 1200);
}

TEST(PageSkew, APictureKeepsItsOutlineWhenItsRectangleWouldCoverAnother) {
  Scene scene(300, 300);
  scene.Fill({50, 50, 250, 250}, Gray(0)).Fill({180, 180, 250, 250}, Gray(255));
  EXPECT_EQ(Deskewed(scene).m_components.at(0).m_area, 200 * 200);

  // The first word reaches two pixels into the picture's box, inside the white corner, and that is
  // enough to keep the corner open.
  scene.Words({248, 220, 270, 226});
  EXPECT_EQ(Deskewed(scene).m_components.at(0).m_area, 200 * 200 - 70 * 70);
}

TEST(PageSkew, AnEarlierRectangleStandsInTheWayOfALaterOne) {
  // Two brackets that face each other, and whose boxes share only paper.
  Scene scene(300, 300);
  // The boxes overlap from 145 to 160 both ways, where neither bracket has ink. The first one's
  // rectangle claims that square, so the second has to keep its missing corner of 25 x 25.
  scene.Fill({40, 40, 160, 160}, Gray(0)).Fill({130, 130, 160, 160}, Gray(255));
  scene.Fill({145, 170, 265, 265}, Gray(0)).Fill({170, 145, 265, 265}, Gray(0));
  const VardenmorContext context = Deskewed(scene);
  ASSERT_EQ(context.m_components.size(), 2u);
  EXPECT_EQ(context.m_components[0].m_area, 120 * 120);
  EXPECT_EQ(context.m_components[1].m_area, 120 * 120 - 25 * 25);
}

}  // namespace
}  // namespace vesparol::imagelib
