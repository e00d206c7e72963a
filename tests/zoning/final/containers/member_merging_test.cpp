/*
 * Checks how region 0 of a page takes in marked regions of the same list, through
 * MergeProtrudingMembers and PromoteBackgroundRegion. A test fills the state's region list, makes
 * marks of the same length, calls one of the two, and reads the result back from the state, which
 * is changed in place. The outcome's changed flag tells a refusal from a change; a refusal still
 * has status ZS_OK. The merge fills holes in its union and ends the container's role, while the
 * promotion leaves gaps out of the runs and begins that role.
 */
#include "zoning/final/containers/member_merging.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "regiontoolkit/outline.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

using test::BoxShape;
using test::DrawRuns;
using ::testing::ElementsAre;

// A gray page at 75 dpi: one square inch is 5625 pixels.
ZoningState Page(Size size) {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  // One gray value on the whole page puts all pixels of a region into histogram bin 200, so that
  // bin must equal the region's area.
  state.m_gray = ByteMap(size, 200);
  return state;
}

RegionRecord Region(const ShapeRecord& shape, int parent) {
  RegionRecord region;
  region.ReplaceShape(shape);
  region.m_parent = parent;
  return region;
}

// The outline is set here from the box itself, so that tests can compare it point by point after a
// call.
RegionRecord BoxRegion(const Box& box, int parent) {
  RegionRecord region = Region(BoxShape(box), parent);
  region.m_outline = BoxOutline(box);
  return region;
}

// A frame of the box with its outline, whose runs hold only the frame: a container as the
// rebuilt runs leave it, the hole being its members' place.
RegionRecord Frame(const Box& box, const Box& hole, int parent) {
  // Outline and box stay those of the full box; just the runs and the area are replaced below. The
  // hole must lie strictly between the left and right sides, or a row would get an empty run.
  RegionRecord region = BoxRegion(box, parent);
  RunShape runs;
  for (int y = box.y0; y < box.y1; ++y) {
    if (y < hole.y0 || y >= hole.y1) {
      runs.AppendRun(y, box.Columns());
    } else {
      runs.AppendRun(y, {box.x0, hole.x0});
      runs.AppendRun(y, {hole.x1, box.x1});
    }
  }
  region.m_runs = runs;
  // Set by hand to agree with the runs: a 10 x 10 box with a 6 x 6 hole has 100 - 36 = 64 pixels.
  region.m_area = box.Area() - hole.Area();
  return region;
}

// Call this once the region list is complete, since the marks take their length from it. The index
// c must lie in the list.
RegionMarks MarkAllBut(const ZoningState& state, int c) {
  RegionMarks marks(state.m_regions.size(), true);
  marks[c] = false;
  return marks;
}

// Covers the shape alone. Flags, border fields and histograms are not compared, so a test that
// cares about them checks them itself.
void ExpectSameShape(const RegionRecord& actual, const RegionRecord& expected) {
  EXPECT_EQ(actual.m_outline, expected.m_outline);
  EXPECT_EQ(actual.m_runs, expected.m_runs);
  EXPECT_EQ(actual.m_box, expected.m_box);
  EXPECT_EQ(actual.m_area, expected.m_area);
}

// ---- Protruding members.

TEST(MergeProtrudingMembers, UnitesTheMemberThatReachesOutAndFillsTheTracedUnion) {
  ZoningState state = Page({20, 14});
  RegionRecord container = Frame({1, 11, 1, 11}, {3, 9, 3, 9}, 0);
  container.m_isContainer = true;
  // The member spans columns 8 to 13 and rows 5 to 7. It covers the wall's columns 9 and 10 and
  // reaches out by columns 11 to 13.
  state.m_regions = {container, BoxRegion({8, 14, 5, 8}, 0),  // Across the right wall.
                     BoxRegion({4, 6, 4, 6}, 0),       // In the hole: meets no container pixel.
                     BoxRegion({16, 19, 11, 13}, 0)};  // Apart: not united either.

  const MergeOutcome outcome = MergeProtrudingMembers(state, 0, MarkAllBut(state, 0));

  EXPECT_EQ(outcome.status, ZS_OK);
  EXPECT_TRUE(outcome.changed);
  const RegionRecord& merged = state.m_regions[0];
  EXPECT_FALSE(merged.m_isContainer);
  // Points lie on pixel edges, with y growing downwards, and the first is repeated to close the
  // outline. The hole adds no points.
  EXPECT_THAT(merged.m_outline,
              ElementsAre(Point{1, 1}, Point{11, 1}, Point{11, 5}, Point{14, 5}, Point{14, 8},
                          Point{11, 8}, Point{11, 11}, Point{1, 11}, Point{1, 1}));
  EXPECT_EQ(merged.m_box, (Box{1, 14, 1, 11}));
  // The hole is filled: 10 x 10 and the 3 x 3 that reach out.
  EXPECT_EQ(merged.m_runs,
            DrawRuns({"##########...", "##########...", "##########...", "##########...",
                      "#############", "#############", "#############", "##########...",
                      "##########...", "##########..."},
                     {1, 1}));
  EXPECT_EQ(merged.m_area, 109);
  ASSERT_TRUE(merged.HasHistograms());
  EXPECT_EQ(merged.m_histograms[0][200], 109);
  EXPECT_EQ(state.m_regions.size(), 4u);  // The caller removes the members.
}

TEST(MergeProtrudingMembers, LeavesAContainerAloneWhenNoMemberReachesOut) {
  ZoningState state = Page({20, 14});
  RegionRecord container = BoxRegion({1, 11, 1, 11}, 0);
  container.m_isContainer = true;
  // The second member ends at 11 in both directions, exactly where the container ends. Sharing an
  // edge is not reaching out.
  state.m_regions = {container, BoxRegion({2, 6, 2, 6}, 0), BoxRegion({6, 11, 6, 11}, 0)};

  const MergeOutcome outcome = MergeProtrudingMembers(state, 0, MarkAllBut(state, 0));

  EXPECT_EQ(outcome.status, ZS_OK);
  EXPECT_FALSE(outcome.changed);
  EXPECT_TRUE(state.m_regions[0].m_isContainer);
  ExpectSameShape(state.m_regions[0], container);
}

TEST(MergeProtrudingMembers, RefusesAUnionThatFallsIntoPieces) {
  ZoningState state = Page({20, 14});
  // Two bars under one outline; the member reaches out of the upper one only.
  RegionRecord container = BoxRegion({1, 11, 1, 11}, 0);
  container.m_runs =
      DrawRuns({"##########", "##########", "..........", "..........", "..........", "..........",
                "..........", "..........", "##########", "##########"},
               {1, 1});
  container.m_area = 40;
  container.m_isContainer = true;
  // The member joins the upper bar, but rows 3 to 8 stay empty between it and the lower one.
  // Taking the traced piece alone would lose the lower bar's 20 pixels, so the container must stay
  // as it was.
  state.m_regions = {container, BoxRegion({8, 14, 1, 3}, 0)};

  const MergeOutcome outcome = MergeProtrudingMembers(state, 0, MarkAllBut(state, 0));

  EXPECT_EQ(outcome.status, ZS_OK);
  EXPECT_FALSE(outcome.changed);
  EXPECT_TRUE(state.m_regions[0].m_isContainer);
  ExpectSameShape(state.m_regions[0], container);
}

TEST(MergeProtrudingMembers, IgnoresTheContainersOwnMarkAndUnmarkedRegions) {
  ZoningState state = Page({20, 14});
  RegionRecord container = BoxRegion({1, 11, 1, 11}, 0);
  container.m_isContainer = true;
  state.m_regions = {container, BoxRegion({8, 14, 5, 8}, 0)};

  // This member crosses the right edge and would be united if marked. The container's own mark
  // must not make it a member of itself.
  const MergeOutcome outcome = MergeProtrudingMembers(state, 0, RegionMarks{true, false});

  EXPECT_FALSE(outcome.changed);
  ExpectSameShape(state.m_regions[0], container);
}

// ---- Background-level regions.

struct MemberFacts {
  std::int64_t area;
  bool directChild;
  bool fromText = false;
  int partCount = 0;
};

// Box and area are chosen independently: the box decides which page sides are touched, the area
// which limits apply. A case may therefore give a box of 40000 pixels an area of 2812.
struct PromotionCase {
  const char* name;
  Box box;  // Of the background-level region, on a 200 x 200 page.
  std::int64_t area;
  std::vector<MemberFacts> members;
  bool promoted;
};

// Boxes list x0, x1, y0, y1, so this one touches just the left side of the page.
constexpr Box kOneSide{0, 100, 50, 150};
constexpr Box kAllSides{0, 200, 0, 200};

// Half a square inch is 2812.5 pixels, hence the pair 2812 and 2813. Below it a member of 100
// pixels is enough, unless it comes from text or has two parts. The limits are inclusive: 9000 /
// 10000 = 0.9 passes on four sides. Without direct children there is no sum to divide by, and the
// region is not promoted.
TEST(PromoteBackgroundRegion, PromotesWhenTheLargestMemberDominates) {
  // 7800 pixels hold a member of 4290: 0.55 of them. Beside a child of 110 it holds
  // 4290 / 4400 = 0.975 of the direct children; beside one of 111, 0.9748.
  const PromotionCase cases[] = {
      {"small region, weak member", kAllSides, 2812, {{100, true}}, true},
      {"half a square inch, weak member", kAllSides, 2813, {{100, true}}, false},
      {"small region, text member", kAllSides, 2812, {{100, true, true}}, false},
      {"small region, member of two parts", kAllSides, 2812, {{100, true, false, 2}}, false},
      {"small region, no member", kAllSides, 2812, {}, false},
      {"one side at both limits", kOneSide, 7800, {{4290, true}, {110, true}}, true},
      {"one side, children share below", kOneSide, 7800, {{4290, true}, {111, true}}, false},
      {"four sides need 0.9", kAllSides, 7800, {{4290, true}}, false},
      {"four sides at 0.9", kAllSides, 10000, {{9000, true}}, true},
      // Direct children only: 4290 over the 110 of the one child is far above 1.
      {"largest member is no direct child", kOneSide, 7800, {{4290, false}, {110, true}}, true},
      {"no direct child at all", kOneSide, 7800, {{4290, false}}, false},
  };
  for (const PromotionCase& c : cases) {
    ZoningState state = Page({200, 200});
    RegionRecord background = BoxRegion(c.box, 0);
    background.m_area = c.area;
    background.m_isBackgroundLevel = true;
    state.m_regions = {background};
    for (const MemberFacts& facts : c.members) {
      // The box lies inside both background boxes, so no member reaches out and the facts alone
      // decide. Parent 1 is the member's own index in the two cases that use it, which makes it a
      // root.
      RegionRecord member = BoxRegion({10, 20, 60, 70}, facts.directChild ? 0 : 1);
      member.m_area = facts.area;
      member.m_fromText = facts.fromText;
      member.m_partCount = facts.partCount;
      state.m_regions.push_back(member);
    }

    const MergeOutcome outcome = PromoteBackgroundRegion(state, 0, MarkAllBut(state, 0));

    EXPECT_EQ(outcome.status, ZS_OK) << c.name;
    EXPECT_EQ(outcome.changed, c.promoted) << c.name;
    EXPECT_EQ(state.m_regions[0].m_isContainer, c.promoted) << c.name;
    // The two flags change together: a promoted region stops being background level, a refused one
    // keeps that flag and gains no container flag.
    EXPECT_EQ(state.m_regions[0].m_isBackgroundLevel, !c.promoted) << c.name;
  }
}

TEST(PromoteBackgroundRegion, KeepsTheUnitedRunsUnderANewlyTracedOutline) {
  ZoningState state = Page({20, 14});
  // With 64 pixels this region is far below half a square inch, so the dominance limits do not
  // stand in the way and the test is about the shape.
  RegionRecord background = Frame({2, 12, 2, 12}, {4, 10, 4, 10}, 0);
  background.m_isBackgroundLevel = true;
  state.m_regions = {background,
                     BoxRegion({5, 9, 5, 9}, 0),     // A picture in the hole, apart from the frame.
                     BoxRegion({10, 16, 6, 8}, 0)};  // Reaching out to the right.

  const MergeOutcome outcome = PromoteBackgroundRegion(state, 0, MarkAllBut(state, 0));

  EXPECT_EQ(outcome.status, ZS_OK);
  EXPECT_TRUE(outcome.changed);
  const RegionRecord& promoted = state.m_regions[0];
  EXPECT_TRUE(promoted.m_isContainer);
  EXPECT_FALSE(promoted.m_isBackgroundLevel);
  EXPECT_THAT(promoted.m_outline,
              ElementsAre(Point{2, 2}, Point{12, 2}, Point{12, 6}, Point{16, 6}, Point{16, 8},
                          Point{12, 8}, Point{12, 12}, Point{2, 12}, Point{2, 2}));
  // The picture touches no frame pixel, yet it lies within the outer outline, so the union still
  // counts as one piece.
  EXPECT_EQ(promoted.m_box, (Box{2, 16, 2, 12}));
  // The gap around the picture stays out: 64 of the frame, 16 of the picture, 8 reaching out.
  EXPECT_EQ(promoted.m_runs,
            DrawRuns({"##########....", "##########....", "##......##....", "##.####.##....",
                      "##.####.######", "##.####.######", "##.####.##....", "##......##....",
                      "##########....", "##########...."},
                     {2, 2}));
  EXPECT_EQ(promoted.m_area, 88);
  EXPECT_TRUE(promoted.HasHistograms());
}

TEST(PromoteBackgroundRegion, RefusesAUnionThatFallsIntoPiecesButSetsTheBorders) {
  ZoningState state = Page({20, 14});
  RegionRecord background = BoxRegion({0, 6, 2, 14}, 0);
  background.m_isBackgroundLevel = true;
  // Columns 6 to 9 separate the two boxes. The region has 72 pixels and an ordinary member, so
  // size does not prevent promotion; the split union does.
  state.m_regions = {background, BoxRegion({10, 14, 4, 8}, 0)};  // Apart from it.

  const MergeOutcome outcome = PromoteBackgroundRegion(state, 0, MarkAllBut(state, 0));

  EXPECT_EQ(outcome.status, ZS_OK);
  EXPECT_FALSE(outcome.changed);
  const RegionRecord& region = state.m_regions[0];
  EXPECT_TRUE(region.m_isBackgroundLevel);
  EXPECT_FALSE(region.m_isContainer);
  ExpectSameShape(region, background);
  // The box starts at x 0 and ends at y 14, the page's height, so it touches the left and bottom
  // sides. These fields are written even on refusal: an unchanged outcome does not mean an
  // untouched record.
  EXPECT_THAT(region.m_borderTouch, ElementsAre(true, false, false, true));
  EXPECT_EQ(region.m_borderTouchCount, 2);
}

}  // namespace
}  // namespace vesparol::zoning
