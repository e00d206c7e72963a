/*
 * Draws black shapes on white pages, has LoadComponents extract the components, and checks their
 * boxes, their order, the text decision and the treatment of holes. CountLargeHoles and
 * ExtractHoleContents then work on one component of the loaded context, given by its index. Sizes
 * are in pixels at 75 to the inch, so a square inch is 5,625 pixels.
 */
#include "imagelib/core/components.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "imagelib/core/holes.h"
#include "regiontoolkit/map_rects.h"
#include "support/drawn_map.h"
#include "support/library_context.h"

namespace vesparol::imagelib {
namespace {

using test::LoadComponents;
using test::Scene;
using testing::ElementsAre;

constexpr test::Colour kBlack = test::Gray(0);
constexpr test::Colour kWhite = test::Gray(255);

// Keeps the order of the components, so the tests check that too. A Box lists left, right, top,
// bottom, whereas Fill takes left, top, right, bottom.
std::vector<Box> ComponentBoxes(const VardenmorContext& context) {
  std::vector<Box> boxes;
  for (const VardenmorComponent& component : context.m_components) boxes.push_back(component.m_box);
  return boxes;
}

// A black square from (20, 20) with a white hole.
Scene HollowSquare(int side, Point at, Size hole) {
  // The margin of 20 keeps the square off the page border, where ink is dropped as a shadow. The
  // hole's corner is given on the page, not within the square: (22, 22) leaves a frame 2 pixels
  // thick at the left and top.
  Scene scene(side + 40, side + 40);
  scene.Fill({20, 20, 20 + side, 20 + side}, kBlack);
  scene.Fill({at.x, at.y, at.x + hole.width, at.y + hole.height}, kWhite);
  return scene;
}

TEST(ComponentExtraction, JoinsNearInkAndDropsDustAndBorderShadows) {
  Scene scene(300, 300);
  scene.Fill({0, 0, 10, 300}, kBlack);
  scene.Fill({50, 30, 60, 40}, kBlack).Fill({63, 30, 70, 40}, kBlack);  // 3 apart.
  scene.Fill({74, 30, 80, 40}, kBlack);                                 // 4 apart.
  scene.Fill({30, 60, 34, 61}, kBlack);                                 // 4 pixels.
  scene.Fill({30, 80, 35, 81}, kBlack);                                 // 5 pixels.
  const VardenmorContext context = LoadComponents(scene);
  ASSERT_THAT(ComponentBoxes(context),
              ElementsAre(Box{50, 70, 30, 40}, Box{74, 80, 30, 40}, Box{30, 35, 80, 81}));
  // The area is that of the box, 20 x 10, not the 170 pixels of ink.
  EXPECT_EQ(context.m_components[0].m_area, 200);
  // The label map still holds the ink of the dropped shadow and dust, and the gap of 3 is not
  // filled in it.
  EXPECT_EQ(CountForeground(context.m_labelMap), 3000 + 100 + 70 + 60 + 4 + 5);
  EXPECT_EQ(CountForeground(context.m_workMap), 0);
}

TEST(ComponentExtraction, TheLargerAComponentTheLessInkMakesItNonText) {
  // The share of ink is what the hole leaves of the square: at side 38, a hole of 10 x 10 leaves
  // 1,344 of 1,444 pixels, or 93%. Side 75 is exactly one square inch and is still held to the
  // stricter limit; side 76 is past it.
  const struct {
    const char* name;
    int side;
    Size hole;
    bool nonText;
  } cases[] = {
      {"a solid speck", 3, {0, 0}, true},
      {"a bold letter", 9, {2, 4}, false},
      {"0.25 square inches, 93% ink", 38, {10, 10}, true},
      {"0.25 square inches, 92% ink", 38, {10, 12}, false},
      {"1 square inch, 69% ink", 75, {42, 42}, false},
      {"1.03 square inches, 69% ink", 76, {42, 42}, true},
      {"1.03 square inches, 62% ink", 76, {47, 47}, false},
      {"4 square inches, 60% ink", 150, {90, 100}, true},
      {"4 square inches, 59% ink", 150, {92, 100}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VardenmorContext context = LoadComponents(HollowSquare(c.side, {22, 22}, c.hole));
    ASSERT_EQ(context.m_components.size(), 1u);
    EXPECT_EQ(context.m_components[0].m_nonText, c.nonText);
  }
}

TEST(ComponentHoles, ALargeHoleIsMoreThanASquareInchAndThinRulesDoNotSplitIt) {
  const auto holes = [](const Scene& scene) { return CountLargeHoles(LoadComponents(scene), 0); };
  EXPECT_EQ(holes(HollowSquare(200, {40, 40}, {75, 75})), 0);
  // 97 x 58 is 5,626 pixels, one more than a square inch; the 75 x 75 above is exactly one and
  // does not count.
  EXPECT_EQ(holes(HollowSquare(200, {40, 40}, {97, 58})), 1);
  EXPECT_EQ(holes(HollowSquare(200, {40, 40}, {150, 150}).Fill({110, 40, 113, 190}, kBlack)), 1);
  // A rule 4 pixels thick leaves holes of 70 x 150 and 76 x 150, each over a square inch.
  EXPECT_EQ(holes(HollowSquare(200, {40, 40}, {150, 150}).Fill({110, 40, 114, 190}, kBlack)), 2);
  // A blank page has no component 0, and the count is simply 0.
  EXPECT_EQ(holes(Scene(50, 50)), 0);
}

TEST(ComponentHoles, APocketThatOpensToTheOutsideIsNoHole) {
  // A slit 2 pixels wide through the top of the frame, from its outer edge at 20 to the hole at
  // 40.
  const Scene scene = HollowSquare(200, {40, 40}, {150, 150}).Fill({100, 20, 102, 40}, kWhite);
  const VardenmorContext context = LoadComponents(scene);
  // The whole box shows that the slit has not broken the frame up.
  ASSERT_EQ(context.m_components.at(0).m_area, 200 * 200);
  EXPECT_EQ(CountLargeHoles(context, 0), 0);
}

TEST(ComponentHoles, TheContentsOfADenseFrameFollowThePagesOwnComponents) {
  Scene scene = HollowSquare(300, {60, 70}, {200, 150});
  // These two are 2 apart and come out as one piece, 70 to 170. With the bar below, the pieces
  // cover 7,000 pixels, enough to be split off.
  scene.Fill({70, 80, 130, 130}, kBlack).Fill({132, 80, 170, 130}, kBlack);
  scene.Fill({200, 90, 204, 91}, kBlack);  // Dust.
  scene.Fill({80, 150, 180, 170}, kBlack);
  scene.Fill({100, 326, 120, 330}, kBlack);  // Outside the frame.
  const VardenmorContext context = LoadComponents(scene);

  ASSERT_THAT(ComponentBoxes(context), ElementsAre(Box{20, 320, 20, 320}, Box{100, 120, 326, 330},
                                                   Box{70, 170, 80, 130}, Box{80, 180, 150, 170}));
  EXPECT_EQ(context.m_components[0].m_structure, Structure::kHolesSplitOff);
  const VardenmorComponent& piece = context.m_components[3];
  EXPECT_TRUE(piece.IsPlainText());
  // A piece from a hole must be as complete as any component, with runs and outline in page
  // coordinates.
  EXPECT_EQ(piece.m_runs, test::BoxShape(piece.m_box).m_runs);
  EXPECT_EQ(piece.m_outline, BoxOutline(piece.m_box));
}

TEST(ComponentHoles, ContentsMustFillASquareInchAndATenthOfTheHole) {
  // Each limit is met exactly and then just missed. 75 x 75 is a square inch and 74 x 76 is one
  // pixel less. A tenth of 300 x 200 is 6,000: 100 x 60 reaches it, while 99 x 60 does not, though
  // it is more than a square inch.
  const struct {
    Size hole;
    Size ink;
    bool splitOff;
  } cases[] = {
      {{150, 150}, {75, 75}, true},
      {{150, 150}, {74, 76}, false},
      {{300, 200}, {100, 60}, true},
      {{300, 200}, {99, 60}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ink.width);
    Scene scene = HollowSquare(310, {25, 25}, c.hole);
    scene.Fill({40, 40, 40 + c.ink.width, 40 + c.ink.height}, kBlack);
    VardenmorContext context = LoadComponents(scene);
    // Loading has already opened a frame that is not plain text. One that is plain text is still
    // whole and must be opened here, before the common checks below.
    if (context.m_components.at(0).IsPlainText()) {
      ASSERT_EQ(context.m_components.size(), 1u) << "a thin frame is opened only on request";
      ExtractHoleContents(context, 0);
    }
    EXPECT_EQ(context.m_components.size(), c.splitOff ? 2u : 1u);
    EXPECT_EQ(context.m_components[0].m_structure == Structure::kHolesSplitOff, c.splitOff);
  }
}

}  // namespace
}  // namespace vesparol::imagelib
