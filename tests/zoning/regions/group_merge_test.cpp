#include "zoning/regions/group_merge.h"

#include <gtest/gtest.h>

#include "support/drawn_map.h"
#include "zoning/regions/text_group_scene.h"

namespace vesparol::zoning {
namespace {

using test::TextGroupScene;

OutlinePolygon Rectangle(const Box& box) {
  return Quadrilateral({box.x0, box.y1}, {box.x1, box.y1}, {box.x1, box.y0}, {box.x0, box.y0});
}

TEST(MergeTextGroup, WithoutBlockersTheZoneIsTheWidenedBox) {
  TextGroupScene scene;
  const int first = scene.AddText({{10, 20, 10, 16}}, 0);
  scene.AddText({{24, 34, 10, 16}}, 0);
  scene.Blob(first).m_isPhotoBlob = true;
  scene.work.groupCount = 1;

  const MergedTextGroup merged = MergeTextGroup(scene.state, scene.work, scene.FrameOf(0));
  ASSERT_EQ(merged.status, ZS_OK);
  ASSERT_EQ(merged.zone, first);
  ASSERT_EQ(scene.state.m_blobs.size(), 2u);
  EXPECT_EQ(scene.work.features.size(), 2u);
  const BlobRecord& zone = scene.Blob(first);
  EXPECT_EQ(zone.m_outline, Rectangle({8, 36, 8, 18}));
  EXPECT_EQ(zone.m_box, (Box{8, 36, 8, 18}));
  EXPECT_EQ(zone.m_area, 28 * 10);
  EXPECT_FALSE(zone.m_isPhotoBlob);
}

TEST(MergeTextGroup, ASkewedGroupWithoutBlockersTakesTheOuterRectangle) {
  TextGroupScene scene;
  const int first = scene.AddText({{14, 48, 14, 30}}, 0);
  scene.work.groupCount = 1;
  const OutlinePolygon outer = Quadrilateral({10, 30}, {50, 34}, {52, 14}, {12, 10});
  scene.work.outerRectangle.m_outline = outer;
  TextGroupFrame frame = scene.FrameOf(0);
  frame.skewed = true;

  ASSERT_EQ(MergeTextGroup(scene.state, scene.work, frame).status, ZS_OK);
  EXPECT_EQ(scene.Blob(first).m_outline, outer);
  EXPECT_EQ(scene.Blob(first).m_box, (Box{10, 52, 10, 34}));
}

// An absorbed blob of lower index is a member, but the zone stays the first member's record.
TEST(MergeTextGroup, RemovingMembersBelowTheFirstMovesTheZoneDown) {
  TextGroupScene scene;
  scene.AddText({{10, 20, 10, 16}}, 0);
  scene.AddText({{60, 70, 60, 66}});
  const int first = scene.AddText({{24, 34, 10, 16}}, 0);
  scene.Blob(first).m_textSize = 12;
  scene.work.groupCount = 1;
  TextGroupFrame frame = scene.FrameOf(0);
  frame.firstMember = first;

  const MergedTextGroup merged = MergeTextGroup(scene.state, scene.work, frame);
  ASSERT_EQ(merged.zone, first - 1);
  EXPECT_EQ(scene.Blob(merged.zone).m_textSize, 12);
  EXPECT_EQ(scene.Blob(merged.zone).m_box, (Box{8, 36, 8, 18}));
  EXPECT_EQ(scene.Blob(1).m_box, (Box{60, 70, 60, 66}));
}

struct Vote {
  std::int64_t area;
  bool decided;
  bool horizontal;
};

struct DirectionCase {
  Vote first;
  Vote second;
  Vote third;
  bool decided;
  bool horizontal;
};

TEST(MergeTextGroup, TheLargerDecidedAreaGivesTheDirection) {
  const DirectionCase cases[] = {
      // A tie leaves the zone as it was, undecided.
      {{60, false, false}, {50, true, true}, {50, true, false}, false, false},
      {{60, true, true}, {50, true, false}, {11, true, false}, true, false},
      // Undecided members do not vote.
      {{60, true, true}, {500, false, false}, {10, true, false}, true, true},
      {{60, false, true}, {10, true, false}, {5, false, true}, true, false},
  };
  for (const DirectionCase& c : cases) {
    TextGroupScene scene;
    const int first = scene.AddText({{10, 20, 10, 16}}, 0);
    scene.AddText({{24, 34, 10, 16}}, 0);
    scene.AddText({{38, 44, 10, 16}}, 0);
    scene.work.groupCount = 1;
    const Vote votes[] = {c.first, c.second, c.third};
    for (int k = 0; k < 3; ++k) {
      BlobRecord& member = scene.Blob(first + k);
      member.m_area = votes[k].area;
      member.m_orientationDecided = votes[k].decided;
      member.m_horizontalText = votes[k].horizontal;
    }

    ASSERT_EQ(MergeTextGroup(scene.state, scene.work, scene.FrameOf(0)).status, ZS_OK);
    const BlobRecord& zone = scene.Blob(first);
    EXPECT_EQ(zone.m_orientationDecided, c.decided) << c.second.area;
    EXPECT_EQ(zone.m_horizontalText, c.horizontal) << c.second.area;
  }
}

// Two members of a column and one beside it, with a rule in the gap between the columns. The
// mask is the L of the filled members grown by a pixel: columns 9 to 30 on rows 9 to 34, and on
// to column 54 on rows 9 to 20.
struct ColumnsScene : TextGroupScene {
  int top = kNone;
  int below = kNone;
  int beside = kNone;
  int rule = kNone;

  ColumnsScene() {
    top = AddText({{10, 30, 10, 20}}, 0);
    below = AddText({{10, 30, 24, 34}}, 0);
    beside = AddText({{44, 54, 10, 20}}, 0);
    rule = AddBlocking({{36, 38, 4, 40}});
    work.groupCount = 1;
  }
};

TEST(MergeTextGroup, ARuleBetweenColumnsSplitsTheGroup) {
  ColumnsScene scene;
  const MergedTextGroup merged = MergeTextGroup(scene.state, scene.work, scene.FrameOf(0));
  ASSERT_EQ(merged.status, ZS_OK);
  ASSERT_EQ(merged.zone, scene.top);
  ASSERT_EQ(scene.state.m_blobs.size(), 4u);
  // The larger piece: 22 x 26 pixels and the 5 x 12 up to the rule.
  const BlobRecord& zone = scene.Blob(scene.top);
  EXPECT_EQ(zone.m_box, (Box{9, 36, 9, 35}));
  EXPECT_EQ(zone.m_area, 22 * 26 + 5 * 12);
  EXPECT_EQ(scene.work.groupCount, 2);
  const int beside = scene.beside - 1;
  EXPECT_EQ(scene.Blob(beside).m_box, (Box{44, 54, 10, 20}));
  EXPECT_EQ(scene.GroupOf(beside), 1);
  EXPECT_EQ(scene.work.marks[scene.rule - 1], NeighbourMark::kNone);
}

// Boxes filed before the merge stay those of the blobs: the zone's is filed again wherever it
// ends up, and the removed members' leave with them.
TEST(MergeTextGroup, TheFiledBoxesFollowTheBlobs) {
  {
    SCOPED_TRACE("a member below the zone");
    TextGroupScene scene;
    scene.AddText({{10, 20, 10, 16}}, 0);
    scene.AddText({{60, 70, 60, 66}});
    const int first = scene.AddText({{24, 34, 10, 16}}, 0);
    scene.work.groupCount = 1;
    TextGroupFrame frame = scene.FrameOf(0);
    frame.firstMember = first;
    BlobBoxes(scene.state, scene.work);
    ASSERT_EQ(MergeTextGroup(scene.state, scene.work, frame).status, ZS_OK);
    EXPECT_EQ(scene.work.boxes, scene.Boxes());
  }
  for (const bool split : {true, false}) {
    SCOPED_TRACE(split ? "split at the rule" : "merged across the rule");
    ColumnsScene scene;
    if (!split) scene.work.groupCount = std::ssize(scene.state.m_blobs);
    BlobBoxes(scene.state, scene.work);
    ASSERT_EQ(MergeTextGroup(scene.state, scene.work, scene.FrameOf(0)).status, ZS_OK);
    EXPECT_EQ(scene.work.boxes, scene.Boxes());
  }
}

TEST(RemoveTextBlob, TakesTheBlobsEntriesAndMovesTheZoneDown) {
  TextGroupScene scene;
  scene.AddText({{10, 20, 10, 16}}, 0);
  const int zone = scene.AddText({{24, 34, 10, 16}}, 1);
  scene.AddText({{60, 70, 60, 66}}, 2);
  BlobBoxes(scene.state, scene.work);
  EXPECT_EQ(RemoveTextBlob(scene.state, scene.work, 1, zone), zone - 1);
  EXPECT_EQ(scene.work.boxes, scene.Boxes());
  EXPECT_EQ(scene.work.features.size(), 3u);
  EXPECT_EQ(scene.work.marks.size(), 3u);
  EXPECT_EQ(scene.GroupOf(2), 2);
}

// Two blockers next to each other in the list, each taking a 3 x 3 corner off the mask of columns
// 9 to 30 and rows 9 to 34: both are cut out. So are two apart, the first of them first in the
// list, in the place of the page's blob.
TEST(MergeTextGroup, BlockersNextToEachOtherAreBothCutOut) {
  const Box topLeft{9, 12, 9, 12};
  const Box bottomRight{28, 31, 32, 35};
  for (const bool firstInList : {false, true}) {
    SCOPED_TRACE(firstInList ? "one first in the list" : "next to each other");
    TextGroupScene scene;
    if (firstInList) {
      scene.Blob(0) = test::BlobOfBoxes({topLeft}, TextGroupScene::kImage);
      scene.work.marks[0] = NeighbourMark::kBlock;
    }
    const int top = scene.AddText({{10, 30, 10, 20}}, 0);
    scene.AddText({{10, 30, 24, 34}}, 0);
    if (!firstInList) scene.AddBlocking({topLeft});
    scene.AddBlocking({bottomRight});
    scene.work.groupCount = 1;
    const MergedTextGroup merged = MergeTextGroup(scene.state, scene.work, scene.FrameOf(0));
    ASSERT_EQ(merged.status, ZS_OK);
    ASSERT_EQ(merged.zone, top);
    EXPECT_EQ(scene.Blob(top).m_box, (Box{9, 31, 9, 35}));
    EXPECT_EQ(scene.Blob(top).m_area, 22 * 26 - 2 * 9);
  }
}

// With as many groups as blobs no group can be made: the rule is not cut and the zone spans both
// columns.
TEST(MergeTextGroup, WithoutRoomForAGroupTheRuleIsNotCut) {
  ColumnsScene scene;
  scene.work.groupCount = std::ssize(scene.state.m_blobs);
  const MergedTextGroup merged = MergeTextGroup(scene.state, scene.work, scene.FrameOf(0));
  ASSERT_EQ(merged.status, ZS_OK);
  ASSERT_EQ(scene.state.m_blobs.size(), 3u);
  const BlobRecord& zone = scene.Blob(merged.zone);
  EXPECT_EQ(zone.m_box, (Box{9, 55, 9, 35}));
  EXPECT_EQ(zone.m_area, 22 * 26 + 24 * 12);
  EXPECT_EQ(scene.work.groupCount, 5);
  EXPECT_EQ(scene.work.marks[2], NeighbourMark::kNone);
}

// A blocker whose two legs cut the mask into the two members' ends and the filled gap between
// them, which is the largest piece and holds no member. The group stays whole.
TEST(MergeTextGroup, APieceOfFilledGapsAloneDoesNotSplit) {
  TextGroupScene scene;
  const int first = scene.AddText({{10, 16, 10, 20}}, 0);
  scene.AddText({{50, 56, 10, 20}}, 0);
  const int arch = scene.AddBlocking({{18, 20, 2, 30}, {18, 48, 2, 4}, {46, 48, 2, 30}});
  scene.work.groupCount = 1;

  const MergedTextGroup merged = MergeTextGroup(scene.state, scene.work, scene.FrameOf(0));
  ASSERT_EQ(merged.status, ZS_OK);
  ASSERT_EQ(merged.zone, first);
  EXPECT_EQ(scene.work.groupCount, 1);
  ASSERT_EQ(scene.state.m_blobs.size(), 3u);
  EXPECT_EQ(scene.Blob(first).m_box, (Box{9, 57, 9, 21}));
  EXPECT_EQ(scene.Blob(first).m_area, 48 * 12);
  EXPECT_EQ(scene.work.marks[arch - 1], NeighbourMark::kNone);
}

// Members that share neither rows nor columns leave the mask in two parts. The zone is the part of
// the first member, though it comes second from the top; the other member keeps its blob.
TEST(MergeTextGroup, AMemberInAnotherPartOfTheMaskKeepsItsBlob) {
  TextGroupScene scene;
  const int first = scene.AddText({{60, 70, 40, 48}}, 0);
  const int apart = scene.AddText({{10, 20, 10, 18}}, 0);
  scene.AddBlocking({{40, 44, 28, 32}});
  scene.work.groupCount = 1;

  const MergedTextGroup merged = MergeTextGroup(scene.state, scene.work, scene.FrameOf(0));
  ASSERT_EQ(merged.status, ZS_OK);
  ASSERT_EQ(scene.state.m_blobs.size(), 4u);
  EXPECT_EQ(scene.Blob(first).m_box, (Box{59, 71, 39, 49}));
  EXPECT_EQ(scene.Blob(first).m_area, 12 * 10);
  EXPECT_EQ(scene.Blob(apart).m_box, (Box{10, 20, 10, 18}));
  EXPECT_EQ(scene.GroupOf(apart), kNone);
}

TEST(MergeTextGroup, ABlockerInsideTheZoneBecomesItsChild) {
  TextGroupScene scene;
  const int first = scene.AddText({{10, 20, 10, 22}}, 0);
  scene.AddText({{26, 36, 10, 22}}, 0);
  const int speck = scene.AddBlocking({{22, 24, 14, 18}});
  scene.work.groupCount = 1;

  ASSERT_EQ(MergeTextGroup(scene.state, scene.work, scene.FrameOf(0)).status, ZS_OK);
  ASSERT_EQ(scene.state.m_blobs.size(), 3u);
  const BlobRecord& zone = scene.Blob(first);
  EXPECT_EQ(zone.m_box, (Box{9, 37, 9, 23}));
  EXPECT_EQ(zone.m_area, 28 * 14);  // The runs follow the outline, over the hole too.
  EXPECT_TRUE(zone.m_isContainer);
  EXPECT_EQ(scene.Blob(speck - 1).m_parent, first);
}

// Two specks next to each other in the list, both in the gap between the members: the zone
// holds both.
TEST(MergeTextGroup, BlockersNextToEachOtherInsideTheZoneBothBecomeItsChildren) {
  TextGroupScene scene;
  const int first = scene.AddText({{10, 20, 10, 22}}, 0);
  scene.AddText({{26, 36, 10, 22}}, 0);
  const int upper = scene.AddBlocking({{22, 24, 11, 14}});
  const int lower = scene.AddBlocking({{22, 24, 17, 20}});
  scene.work.groupCount = 1;

  ASSERT_EQ(MergeTextGroup(scene.state, scene.work, scene.FrameOf(0)).status, ZS_OK);
  ASSERT_EQ(scene.state.m_blobs.size(), 4u);
  EXPECT_TRUE(scene.Blob(first).m_isContainer);
  EXPECT_EQ(scene.Blob(upper - 1).m_parent, first);
  EXPECT_EQ(scene.Blob(lower - 1).m_parent, first);
}

TEST(MergeTextGroup, ALoneMemberWithBlockersKeepsItsOutline) {
  TextGroupScene scene;
  const int only = scene.AddText({{10, 20, 10, 20}, {10, 30, 16, 20}}, 0);
  scene.AddBlocking({{22, 26, 8, 12}});
  scene.work.groupCount = 1;
  BlobRecord& blob = scene.Blob(only);
  const OutlinePolygon outline = blob.m_outline;
  blob.m_runs = {};
  blob.m_isPhotoBlob = true;

  ASSERT_EQ(MergeTextGroup(scene.state, scene.work, scene.FrameOf(0)).status, ZS_OK);
  EXPECT_EQ(blob.m_outline, outline);
  EXPECT_EQ(blob.m_area, 10 * 6 + 20 * 4);
  EXPECT_EQ(blob.m_runs.Rows(), (Range{10, 20}));
  EXPECT_FALSE(blob.m_isPhotoBlob);
}

}  // namespace
}  // namespace vesparol::zoning
