#include "imagelib/legacy/text/text_zones.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "imagelib/legacy/text/page_orientation.h"
#include "imagelib/legacy/text/single_line_zones.h"
#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using testing::ElementsAre;

constexpr Box kUpperLine{20, 80, 20, 26};
constexpr Box kLowerLine{20, 80, 44, 50};
constexpr Box kBothLines{20, 80, 20, 50};

VardenmorContext PageOf(const std::vector<Box>& boxes) {
  VardenmorContext context;
  context.m_gray = ByteMap({200, 200});
  for (const Box& box : boxes) {
    context.m_components.push_back(ComponentFromShape(test::BoxShape(box)));
  }
  return context;
}

VardenmorStatus Build(VardenmorContext& context, const std::vector<std::vector<int>>& groups) {
  std::vector<TextCluster> clusters;
  for (const std::vector<int>& members : groups) {
    clusters.push_back({.box = {}, .members = members});
  }
  return BuildTextZones(context, clusters, DeskewedBoxes(context));
}

std::vector<Box> BoxesOf(const VardenmorContext& context) {
  std::vector<Box> boxes;
  for (const VardenmorComponent& component : context.m_components) boxes.push_back(component.m_box);
  return boxes;
}

TEST(TextZones, TheFirstMemberBecomesARectangleWhenThereIsRoom) {
  const Box bystander{80, 100, 20, 50};
  VardenmorContext context = PageOf({kUpperLine, bystander, {20, 50, 44, 50}});
  ASSERT_EQ(Build(context, {{2, 0}}), VS_OK);
  ASSERT_THAT(BoxesOf(context), ElementsAre(kBothLines, bystander));
  EXPECT_EQ(context.m_components[0].m_outline,
            Quadrilateral({20, 50}, {80, 50}, {80, 20}, {20, 20}));
  EXPECT_EQ(context.m_components[0].m_area, 60 * 30);
}

TEST(TextZones, TheRectangleFollowsTheSkewAndIsClampedToTheImage) {
  VardenmorContext context = PageOf({{0, 100, 50, 70}});
  context.m_Skew = std::atan(0.1);
  EXPECT_THAT(DeskewedBoxes(context), ElementsAre(Box{5, 107, 40, 70}));
  ASSERT_EQ(Build(context, {{0}}), VS_OK);
  // x = (u - v / 10) / 1.01 and y = (u / 10 + v) / 1.01; the first corner is at x = -2.
  EXPECT_EQ(context.m_components[0].m_outline,
            Quadrilateral({0, 70}, {99, 80}, {102, 50}, {1, 40}));
}

TEST(TextZones, KeepTheirOwnShapeBesideAnotherComponent) {
  const Box inTheCorner{60, 90, 40, 60};
  VardenmorContext context = PageOf({kUpperLine, {20, 50, 44, 50}, inTheCorner});
  ASSERT_EQ(Build(context, {{0, 1}}), VS_OK);
  ASSERT_THAT(BoxesOf(context), ElementsAre(kBothLines, inTheCorner));
  EXPECT_EQ(context.m_components[0].m_area, 60 * 6 + 30 * 24);
}

TEST(TextZones, ABlockInPiecesKeepsTheLargestUnlessItCanBeARectangle) {
  const Box small{20, 30, 20, 26};
  const Box large{50, 80, 44, 50};
  const Box between{35, 45, 30, 40};
  VardenmorContext crowded = PageOf({small, large, between});
  ASSERT_EQ(Build(crowded, {{0, 1}}), VS_OK);
  EXPECT_THAT(BoxesOf(crowded), ElementsAre(large, between));

  VardenmorContext free = PageOf({small, large});
  ASSERT_EQ(Build(free, {{0, 1}}), VS_OK);
  EXPECT_THAT(BoxesOf(free), ElementsAre(kBothLines));
}

TEST(TextZones, CutOutAnIntruderUnlessThatSplitsThem) {
  const struct {
    const char* name;
    Box other;
    bool isAbsorbed;
    Box zone;
    int area;
  } cases[] = {
      {"well inside", {40, 50, 30, 40}, false, kBothLines, 1800},
      {"all around", {10, 90, 10, 60}, false, kBothLines, 1800},
      {"reaching in", {70, 100, 30, 40}, false, kBothLines, 1800 - 100},
      {"from side to side", {20, 80, 30, 40}, true, kBothLines, 1800},
      {"right through", {10, 90, 30, 40}, true, {10, 90, 20, 50}, 80 * 30},
      {"right through and off the image", {-10, 90, 30, 40}, true, {0, 90, 20, 50}, 90 * 30},
  };
  const ClassScores photo{.photo = 1};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VardenmorContext context = PageOf({c.other, kUpperLine, kLowerLine});
    context.m_components[0].m_nonText = true;
    context.m_components[0].m_scores = photo;
    ASSERT_EQ(Build(context, {{1, 2}}), VS_OK);

    ASSERT_EQ(context.m_components.size(), c.isAbsorbed ? 1u : 2u);
    const VardenmorComponent& zone = context.m_components.back();
    EXPECT_EQ(zone.m_box, c.zone);
    EXPECT_EQ(zone.m_area, c.area);
    EXPECT_EQ(zone.m_nonText, c.isAbsorbed);
    EXPECT_EQ(zone.m_scores, c.isAbsorbed ? photo : ClassScores{});
  }
}

TEST(TextZones, GrowingToAbsorbUndoesEarlierCuts) {
  const Box notch{40, 50, 10, 23};
  VardenmorContext context = PageOf({kUpperLine, kLowerLine, notch, {10, 90, 30, 40}});
  ASSERT_EQ(Build(context, {{0, 1}}), VS_OK);
  ASSERT_THAT(BoxesOf(context), ElementsAre(Box{10, 90, 20, 50}, notch));
  EXPECT_EQ(context.m_components[0].m_area, 1800 + 2 * 100);
}

TEST(TextZones, TakeMembersAwayFromLaterClusters) {
  const Box leftOver{120, 150, 30, 40};
  VardenmorContext context = PageOf({kUpperLine, {20, 80, 30, 40}, leftOver, kLowerLine});
  ASSERT_EQ(Build(context, {{0, 3}, {1, 2}}), VS_OK);
  EXPECT_THAT(BoxesOf(context), ElementsAre(kBothLines, leftOver));
}

TEST(TextZones, AClusterThatIsAllCutAwayLosesItsMembers) {
  const Box left{10, 50, 10, 60};
  const Box right{50, 90, 10, 60};
  VardenmorContext context = PageOf({kUpperLine, left, kLowerLine, right});
  ASSERT_EQ(Build(context, {{0, 2}}), VS_OK);
  EXPECT_THAT(BoxesOf(context), ElementsAre(left, right));
}

TEST(TextZones, ARectangleOnNoRowFailsAndRemovesNothing) {
  const Box last{20, 80, 100, 106};
  VardenmorContext context = PageOf({kUpperLine, kLowerLine, last});
  const std::vector<TextCluster> clusters{{.box = {}, .members = {0, 1}},
                                          {.box = {}, .members = {2}}};
  const std::vector<Box> pageBoxes{kUpperLine, kLowerLine, {20, 80, -6, 0}};
  EXPECT_EQ(BuildTextZones(context, clusters, pageBoxes), VS_FAILED);
  EXPECT_THAT(BoxesOf(context), ElementsAre(kBothLines, kLowerLine, last));
}

TEST(PageOrientation, IsSidewaysOnlyWhenBothAreaAndLinesSaySo) {
  const auto zone = [](int area, int rowPeaks, int columnPeaks, bool nonText = false) {
    VardenmorComponent component;
    component.m_area = area;
    component.m_rowPeakCount = rowPeaks;
    component.m_columnPeakCount = columnPeaks;
    component.m_nonText = nonText;
    return component;
  };
  const struct {
    const char* name;
    std::vector<VardenmorComponent> zones;
    int expected;
  } cases[] = {
      {"no text", {}, 0},
      {"more of both", {zone(100, 5, 1), zone(60, 1, 3), zone(41, 1, 3)}, 90},
      {"more area only", {zone(100, 5, 1), zone(200, 1, 5)}, 0},
      {"more lines only", {zone(100, 5, 1), zone(100, 1, 9)}, 0},
      {"an undecided zone has no vote", {zone(900, 9, 9), zone(10, 1, 2)}, 90},
      {"nor has a picture", {zone(900, 1, 9, true)}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DecidePageOrientation(c.zones), c.expected) << c.name;
}

TEST(SingleLineZones, JoinAlongTheLineWhenCloseAndOfOneSize) {
  struct Zone {
    Box box;
    int lineHeight = 10;
    int lineCount = 1;
  };
  const Box word{50, 70, 20, 30};
  const Box next{77, 97, 20, 30};
  const struct {
    const char* name;
    std::vector<Zone> zones;
    std::vector<Box> expected;
  } cases[] = {
      {"word by word, both ways",
       {{word}, {{104, 120, 20, 30}}, {next}, {{23, 43, 20, 30}}},
       {{23, 120, 20, 30}}},
      {"more than 0.7 heights apart", {{word}, {{78, 98, 20, 30}}}, {word, {78, 98, 20, 30}}},
      {"off each other's middles", {{word}, {{77, 97, 26, 36}}}, {word, {77, 97, 26, 36}}},
      {"another size", {{word}, {next, 17}}, {word, next}},
      {"two lines", {{word}, {next, 10, 2}}, {word, next}},
      {"a later word reaches back, and the next still has its turn",
       {{word, 7}, {next}, {{50, 70, 80, 90}}, {{77, 97, 80, 90}, 7}},
       {{50, 97, 20, 30}, {50, 97, 80, 90}}},
  };
  for (const int orientation : {0, 90}) {
    const auto turned = [&](const Box& box) {
      return orientation == 0 ? box : Box{box.y0, box.y1, box.x0, box.x1};
    };
    for (const auto& c : cases) {
      VardenmorContext context = PageOf({});
      context.m_orientation = orientation;
      for (const Zone& zone : c.zones) {
        VardenmorComponent& added =
            context.m_components.emplace_back(ComponentFromShape(test::BoxShape(turned(zone.box))));
        (orientation == 0 ? added.m_rowPeakCount : added.m_columnPeakCount) = zone.lineCount;
        (orientation == 0 ? added.m_rowPeakPitch : added.m_columnPeakPitch) = zone.lineHeight;
      }
      ASSERT_EQ(MergeSingleLineZones(context), VS_OK);

      std::vector<Box> boxes = BoxesOf(context);
      for (Box& box : boxes) box = turned(box);
      EXPECT_EQ(boxes, c.expected) << c.name << ", at " << orientation << " degrees";
    }
  }
}

}  // namespace
}  // namespace vesparol::imagelib
