/*
 * Checks how strokes lying in one band are joined into a single component, and what keeps them
 * apart. PageOf makes components from boxes without painting them, Merge runs the grouping and
 * returns the boxes that remain in component order, and Transposed swaps the axes to test the
 * other direction with the same layout. The order of the list matters: a merged stroke takes the
 * place of its first member, and a later shape can hide earlier ones.
 */
#include "imagelib/legacy/structure/stroke_groups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using Boxes = std::vector<Box>;

// At 75 dpi a stroke is at most 3 pixels thick, and a rule at least 15 long.
VardenmorContext PageOf(const Boxes& boxes) {
  VardenmorContext context;
  context.m_dpi = 75;
  context.m_gray = ByteMap({200, 200});
  for (const Box& box : boxes)
    context.m_components.push_back(ComponentFromShape(test::BoxShape(box)));
  return context;
}

Boxes Merge(VardenmorContext& context) {
  EXPECT_EQ(MergeStrokeGroups(context), VS_OK);
  Boxes boxes;
  for (const VardenmorComponent& component : context.m_components) boxes.push_back(component.m_box);
  return boxes;
}

Boxes Merged(const Boxes& boxes) {
  VardenmorContext context = PageOf(boxes);
  return Merge(context);
}

Boxes Transposed(Boxes boxes) {
  for (Box& box : boxes) box = {box.y0, box.y1, box.x0, box.x1};
  return boxes;
}

TEST(StrokeGroups, StrokesInLineMergeUpToAnObstacle) {
  // The gap of 60 between b and c does not prevent a merge, but a shape standing in it does.
  // Strokes whose edges meet, at 52, may form a group 4 thick, although a single stroke of 4 is
  // too thick to join.
  const Box a{10, 20, 50, 52}, b{30, 40, 50, 52}, c{100, 110, 50, 52}, d{150, 160, 50, 52};
  const Box obstacle{60, 70, 40, 60};
  const Box lower{30, 40, 52, 54}, apart{30, 40, 53, 55}, thick{30, 40, 50, 54};
  const struct {
    const char* what;
    Boxes before;
    Boxes after;
  } cases[] = {
      {"a dashed line", {a, b, c, d}, {{10, 160, 50, 52}}},
      {"cut in two", {a, obstacle, b, c, d}, {{10, 40, 50, 52}, obstacle, {100, 160, 50, 52}}},
      {"nothing to gain", {c, obstacle, a}, {c, obstacle, a}},
      {"edges that meet", {a, lower}, {{10, 40, 50, 54}}},
      {"a pixel apart", {a, apart}, {a, apart}},
      {"too thick", {a, thick}, {a, thick}},
      {"all hidden by a later shape", {a, b, {5, 45, 40, 60}}, {{5, 45, 40, 60}}},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(Merged(row.before), row.after) << row.what;
    EXPECT_EQ(Merged(Transposed(row.before)), Transposed(row.after)) << row.what << ", upright";
  }
}

TEST(StrokeGroups, TheLowestPixelDecidesAColumnAndTheLeftmostARow) {
  // The obstacle shares the middle stroke's columns, and lies below it.
  const Boxes boxes{{10, 20, 50, 53}, {30, 40, 50, 51}, {50, 60, 50, 53}, {30, 40, 52, 60}};
  // In columns 30 to 40 the lowest pixel within the band is the obstacle's. The middle stroke
  // therefore holds no column and is dropped, and the outer two stay apart. Transposed, the middle
  // stroke is the leftmost in its rows, so all three join.
  EXPECT_EQ(Merged(boxes), (Boxes{boxes[0], boxes[2], boxes[3]}));
  EXPECT_EQ(Merged(Transposed(boxes)), Transposed({{10, 60, 50, 53}, boxes[3]}));
}

TEST(StrokeGroups, TheComponentAfterADroppedLeaderMissesItsTurn) {
  const Box hidden1{10, 20, 50, 52}, hidden2{30, 40, 50, 52}, cover{5, 45, 40, 60};
  const Box a{60, 70, 80, 82}, b{80, 90, 80, 82}, c{100, 110, 80, 82};
  // The cover hides the first two strokes, which drop out together. The turn then passes over a to
  // b, which gathers c but not the earlier a.
  EXPECT_EQ(Merged({hidden1, hidden2, a, b, c, cover}), (Boxes{a, {80, 110, 80, 82}, cover}));
}

TEST(StrokeGroups, OnlyALongRectangleIsARule) {
  VardenmorContext context =
      PageOf({{10, 15, 50, 52}, {20, 25, 50, 52}, {10, 15, 80, 82}, {19, 24, 80, 82}});
  // The first pair spans 10 to 25, exactly 15 long, and the second is one pixel shorter. The area
  // of 30 includes the gap between the dashes.
  ASSERT_EQ(Merge(context).size(), 2u);
  EXPECT_EQ(context.m_components[0].m_structure, Structure::kStrokeRectangle);
  EXPECT_EQ(context.m_components[0].m_area, 30);
  EXPECT_EQ(context.m_components[1].m_structure, Structure::kNone);
}

TEST(StrokeGroups, NonTextIsNoStrokeHoweverThin) {
  const Boxes boxes{{10, 20, 50, 52}, {30, 40, 50, 52}, {50, 60, 50, 52}};
  VardenmorContext context = PageOf(boxes);
  context.m_components[1].m_nonText = true;
  // The flagged dash also stands in the way of the two beside it.
  EXPECT_EQ(Merge(context), boxes);
}

TEST(StrokeGroups, TheBandFollowsTheSkewAlsoWhereItLeavesThePage) {
  // v = y - x / 10 runs from -5.6 to -3 over each dash, so the band enters through the top.
  const Boxes dashes{{100, 106, 5, 7}, {130, 136, 8, 10}, {160, 166, 11, 13}};
  VardenmorContext level = PageOf(dashes);
  level.m_Skew = std::atan(0.1);
  ASSERT_EQ(Merge(level).size(), 1u);
  // The corners lie on the band's edges at the ends of the dashes: at x = 166 they are -3 + 16.6 =
  // 13.6 and -5.6 + 16.6 = 11, rounded to whole pixels.
  EXPECT_EQ(level.m_components[0].m_outline,
            Quadrilateral({100, 7}, {166, 14}, {166, 11}, {100, 4}));

  VardenmorContext upright = PageOf(Transposed(dashes));
  // Swapping the axes mirrors the page, which reverses the sense of the turn. The corners are
  // those above with x and y exchanged, listed from another start.
  upright.m_Skew = std::atan(-0.1);
  ASSERT_EQ(Merge(upright).size(), 1u);
  EXPECT_EQ(upright.m_components[0].m_outline,
            Quadrilateral({11, 166}, {14, 166}, {7, 100}, {4, 100}));
}

}  // namespace
}  // namespace vesparol::imagelib
