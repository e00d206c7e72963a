#include "imagelib/legacy/text/text_grouping.h"

#include <gtest/gtest.h>

#include <numbers>

#include "imagelib/legacy/structure/component_structure.h"
#include "support/drawn_map.h"
#include "support/library_context.h"
#include "support/scene.h"

namespace vesparol::imagelib {
namespace {

using test::Scene;

VardenmorContext Grouped(const Scene& scene, double skewRadians = 0) {
  VardenmorContext context = test::LoadComponents(scene);
  context.m_Skew = skewRadians;
  EXPECT_EQ(AnalyseComponentStructure(context), VS_OK);
  EXPECT_EQ(GroupTextComponents(context), VS_OK);
  return context;
}

// Ten lines of 6 pixels, 6 apart, from (50, 50) to (250, 164). Their words differ in length, so
// that the spaces do not line up.
Scene& Paragraph(Scene& scene, bool sideways = false) {
  for (int line = 0; line < 10; ++line) {
    const int top = 50 + 12 * line;
    const test::TextStyle style{.wordWidth = line % 2 == 0 ? 36 : 200, .onItsSide = sideways};
    scene.Words(sideways ? PixelRect{top, 50, top + 6, 250} : PixelRect{50, top, 250, top + 6},
                style);
  }
  return scene;
}

TEST(TextGrouping, AParagraphBecomesOneZoneAndAPictureStays) {
  Scene scene(300, 300);
  const VardenmorContext context =
      Grouped(Paragraph(scene).Fill({50, 200, 150, 270}, test::Gray(0)));
  ASSERT_EQ(context.m_components.size(), 2u);
  const VardenmorComponent& zone = context.m_components[0];
  EXPECT_EQ(zone.m_box, (Box{50, 250, 50, 164}));
  EXPECT_EQ(zone.m_rowPeakCount, 10);
  EXPECT_NEAR(zone.m_rowPeakPitch, 6, 2);
  EXPECT_EQ(context.m_orientation, 0);
  EXPECT_EQ(context.m_components[1].m_box, (Box{50, 150, 200, 270}));
}

TEST(TextGrouping, AParagraphOnItsSideTurnsThePage) {
  Scene scene(300, 300);
  const VardenmorContext context = Grouped(Paragraph(scene, true));
  ASSERT_EQ(context.m_components.size(), 1u);
  EXPECT_EQ(context.m_components[0].m_box, (Box{50, 164, 50, 250}));
  EXPECT_EQ(context.m_components[0].m_columnPeakCount, 10);
  EXPECT_EQ(context.m_orientation, 90);
}

TEST(TextGrouping, ASkewedParagraphBecomesASkewedRectangle) {
  Scene scene(300, 300);
  const VardenmorContext context = Grouped(Paragraph(scene.Turn(-4)), 4 * std::numbers::pi / 180);
  ASSERT_EQ(context.m_components.size(), 1u);
  const VardenmorComponent& zone = context.m_components[0];
  EXPECT_TRUE(zone.HasRectangleOutline());
  EXPECT_NEAR(static_cast<double>(zone.m_area), 200 * 114, 700);  // A pixel all round.
  EXPECT_EQ(zone.m_rowPeakCount, 10);
}

TEST(TextGrouping, TheWordsOfAHeadingAreJoined) {
  const test::TextStyle large{.wordWidth = 30, .wordHeight = 12, .wordGap = 6};
  const VardenmorContext context = Grouped(Scene(300, 150).Words({50, 50, 188, 62}, large));
  ASSERT_EQ(context.m_components.size(), 1u);
  EXPECT_EQ(context.m_components[0].m_box, (Box{50, 188, 50, 62}));
}

TEST(TextGrouping, APageWithoutTextIsLevelAndAnEmptyOneIsLeftAlone) {
  VardenmorContext picture =
      test::LoadComponents(Scene(200, 200).Fill({50, 50, 150, 150}, test::Gray(0)));
  VardenmorContext empty = test::LoadComponents(Scene(200, 200));
  picture.m_orientation = empty.m_orientation = 90;
  ASSERT_EQ(GroupTextComponents(picture), VS_OK);
  ASSERT_EQ(GroupTextComponents(empty), VS_OK);
  EXPECT_EQ(picture.m_components.size(), 1u);
  EXPECT_EQ(picture.m_orientation, 0);
  EXPECT_EQ(empty.m_orientation, 90);
}

}  // namespace
}  // namespace vesparol::imagelib
