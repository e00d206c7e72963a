#include "zoning/regions/group_frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "regiontoolkit/outline.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

ZoningState Page(Size size, int dpi = 75) {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {dpi, dpi};
  state.m_gray = ByteMap(size, 255);
  BlobRecord page;
  page.ReplaceShape(test::BoxShape(size.Bounds()));
  page.m_outline = BoxOutline(size.Bounds());
  page.m_isLevelBlob = true;
  page.m_isPhotoBlob = true;  // As every level blob leaves extraction.
  state.m_blobs.push_back(page);
  return state;
}

int AddBlob(ZoningState& state, const Box& box, int textSize = 40, int parent = 0) {
  BlobRecord blob;
  blob.ReplaceShape(test::BoxShape(box));
  blob.m_outline = BoxOutline(box);
  blob.m_textSize = textSize;
  blob.m_parent = parent;
  state.m_blobs.push_back(blob);
  return static_cast<int>(state.m_blobs.size()) - 1;
}

TextGroupingWork WorkFor(const ZoningState& state) {
  TextGroupingWork work;
  work.features.resize(state.m_blobs.size());
  return work;
}

// The work after the text grouping made `members` group 0, its only group.
TextGroupingWork GroupedAsOne(ZoningState& state, std::initializer_list<int> members) {
  TextGroupingWork work = WorkFor(state);
  for (const int member : members) work.features[member].m_groupId = 0;
  work.groupCount = 1;
  GroupSingleTextBlobs(state, work);
  return work;
}

// At 100 dpi: 150 x 60 is 1.5 x 0.6 inch, half a perimeter of 2.1 inches.
TEST(GroupFrames, LargeSparseBlobsStayWithoutAGroup) {
  ZoningState state = Page({400, 300}, 100);
  const auto addFilled = [&](const Box& box, int filledRows) {
    const int blob = AddBlob(state, box);
    state.m_blobs[blob].m_runs =
        test::BoxShape({box.x0, box.x1, box.y0, box.y0 + filledRows}).m_runs;
    return blob;
  };
  const int fifth = addFilled({10, 160, 10, 70}, 12);
  const int threeTenths = addFilled({10, 160, 80, 140}, 18);
  const int smallSparse = addFilled({200, 300, 10, 100}, 9);  // 1.9 inches.
  const int grouped = addFilled({200, 300, 150, 160}, 10);
  const int photo = addFilled({10, 20, 200, 210}, 10);
  state.m_blobs[photo].m_isPhotoBlob = true;
  TextGroupingWork work = GroupedAsOne(state, {grouped});
  EXPECT_EQ(work.features[0].m_groupId, kNone);  // The page is a level blob.
  EXPECT_EQ(work.features[fifth].m_groupId, kNone);
  EXPECT_EQ(work.features[threeTenths].m_groupId, 1);
  EXPECT_EQ(work.features[smallSparse].m_groupId, 2);
  EXPECT_EQ(work.features[grouped].m_groupId, 0);
  EXPECT_EQ(work.features[photo].m_groupId, kNone);
  EXPECT_EQ(work.groupCount, 3);
  EXPECT_EQ(work.gap, 3);
  EXPECT_EQ(work.marks.size(), state.m_blobs.size());
}

// Two members at 75 dpi (gap 2) with 3920 pixels: neighbours up to 39 pixels are small.
struct TwoLines {
  ZoningState state = Page({300, 150});
  int first = AddBlob(state, {20, 120, 20, 40});
  int second = AddBlob(state, {124, 220, 44, 64});
  TextGroupingWork work = GroupedAsOne(state, {first, second});

  // Blobs added after the grouping have no group.
  int Add(const Box& box, int textSize = 40) {
    const int blob = AddBlob(state, box, textSize);
    work.features.emplace_back();
    return blob;
  }
};

struct NeighbourCase {
  const char* name;
  Box box;
  int textSize;
  NeighbourMark mark;
};

TEST(GroupFrames, NeighboursAreTakenInOrKeptApart) {
  const NeighbourCase cases[] = {
      {"a speck on the first line", {116, 122, 38, 41}, 40, NeighbourMark::kAbsorb},
      // |40 - 30| / 40 = 0.25 passes, |40 - 29| / 40 = 0.275 does not.
      {"a speck of text size 30", {116, 122, 38, 41}, 30, NeighbourMark::kAbsorb},
      {"a speck of text size 29", {116, 122, 38, 41}, 29, NeighbourMark::kBlock},
      {"a speck that touches no member", {60, 63, 50, 53}, 40, NeighbourMark::kBlock},
      {"a speck in the gap margin only", {221, 223, 30, 33}, 40, NeighbourMark::kBlock},
      {"a speck outside the frame", {224, 227, 30, 33}, 40, NeighbourMark::kNone},
      // Larger than small: over ten times small (390), or wider than a quarter of the frame (51).
      {"a large sibling", {130, 150, 20, 40}, 40, NeighbourMark::kBlock},
      {"a long sibling", {130, 190, 22, 26}, 40, NeighbourMark::kBlock},
      {"a short sibling on the first line", {116, 126, 36, 42}, 40, NeighbourMark::kAbsorb},
  };
  for (const NeighbourCase& c : cases) {
    TwoLines lines;
    const int speck = lines.Add(c.box, c.textSize);
    const FramedGroup framed = FrameTextGroup(lines.state, lines.work, 0);
    ASSERT_EQ(framed.status, ZS_OK);
    ASSERT_TRUE(framed.frame.has_value());
    EXPECT_EQ(lines.work.marks[speck], c.mark) << c.name;
    const bool absorbed = c.mark == NeighbourMark::kAbsorb;
    EXPECT_EQ(lines.work.features[speck].m_groupId, absorbed ? 0 : kNone) << c.name;
    EXPECT_EQ(framed.frame->blockingCount, c.mark == NeighbourMark::kBlock ? 1 : 0) << c.name;
    EXPECT_EQ(lines.work.marks[0], NeighbourMark::kNone) << c.name;  // The parent.
    EXPECT_EQ(framed.frame->firstMember, lines.first);
    EXPECT_EQ(framed.frame->unionBox, (Box{20, 220, 20, 64})) << c.name;
    EXPECT_EQ(framed.frame->widenedBox, (Box{18, 222, 18, 66})) << c.name;
  }
}

// A single blob never takes a neighbour in: what it would absorb blocks it.
TEST(GroupFrames, SingleBlobGroupsAbsorbNothing) {
  ZoningState state = Page({300, 150});
  const int line = AddBlob(state, {20, 120, 20, 40});
  const int speck = AddBlob(state, {116, 122, 38, 41});
  TextGroupingWork work = WorkFor(state);
  work.features[speck].m_groupId = 5;  // Elsewhere, so that it stays a neighbour.
  work.groupCount = 6;
  GroupSingleTextBlobs(state, work);
  const FramedGroup framed = FrameTextGroup(state, work, work.features[line].m_groupId);
  ASSERT_TRUE(framed.frame.has_value());
  EXPECT_EQ(work.marks[speck], NeighbourMark::kBlock);
  EXPECT_EQ(framed.frame->blockingCount, 1);
  EXPECT_EQ(work.features[speck].m_groupId, 5);
}

TEST(GroupFrames, AGroupWithoutMembersIsSkipped) {
  TwoLines lines;
  const FramedGroup framed = FrameTextGroup(lines.state, lines.work, 3);
  EXPECT_EQ(framed.status, ZS_OK);
  EXPECT_FALSE(framed.frame.has_value());
}

// The group lies on two level blobs inside the page, which have lost their photo flags; they are
// not marked, and the climb up to them ends even when their parents run in a circle.
TEST(GroupFrames, TheLevelsUnderTheGroupAreNeverMarked) {
  for (const bool circle : {false, true}) {
    ZoningState state = Page({300, 150});
    const int panel = AddBlob(state, {10, 290, 10, 140}, kNoTextSize, 0);
    state.m_blobs[panel].m_isLevelBlob = true;
    const int inner = AddBlob(state, {12, 288, 12, 138}, kNoTextSize, panel);
    state.m_blobs[inner].m_isLevelBlob = true;
    if (circle) state.m_blobs[panel].m_parent = inner;
    const int first = AddBlob(state, {20, 120, 20, 40}, 40, inner);
    const int second = AddBlob(state, {124, 220, 44, 64}, 40, inner);
    TextGroupingWork work = GroupedAsOne(state, {first, second});
    const FramedGroup framed = FrameTextGroup(state, work, 0);
    ASSERT_TRUE(framed.frame.has_value());
    EXPECT_EQ(framed.frame->blockingCount, 0) << circle;
    EXPECT_EQ(work.marks[panel], NeighbourMark::kNone) << circle;
    EXPECT_EQ(work.marks[0], NeighbourMark::kNone) << circle;
  }
}

// Thirteen nested levels under the page, the group on the innermost: the climb from it reaches
// the twelfth to the second in eleven steps and stops before the first, which is then a blob of
// another parent in the frame.
TEST(GroupFrames, TheClimbUpTheLevelsStopsAfterElevenSteps) {
  ZoningState state = Page({300, 150});
  std::vector<int> levels;
  int parent = 0;
  for (int k = 1; k <= 13; ++k) {
    parent = AddBlob(state, {k, 300 - k, k, 150 - k}, kNoTextSize, parent);
    state.m_blobs[parent].m_isLevelBlob = true;
    levels.push_back(parent);
  }
  const int first = AddBlob(state, {20, 120, 20, 40}, 40, parent);
  const int second = AddBlob(state, {124, 220, 44, 64}, 40, parent);
  TextGroupingWork work = GroupedAsOne(state, {first, second});
  const FramedGroup framed = FrameTextGroup(state, work, 0);
  ASSERT_TRUE(framed.frame.has_value());
  EXPECT_EQ(work.marks[levels[0]], NeighbourMark::kBlock);
  for (int k = 1; k < 13; ++k) EXPECT_EQ(work.marks[levels[k]], NeighbourMark::kNone) << k;
  EXPECT_EQ(framed.frame->blockingCount, 1);
}

TEST(GroupFrames, FramesTurnFromHalfADegree) {
  const double justOver = 0.51 * std::numbers::pi / 180;
  for (const double skew : {kSkewedGroupMinRadians, -kSkewedGroupMinRadians, justOver}) {
    TwoLines lines;
    lines.state.m_blobs[lines.first].m_skew = skew;
    const FramedGroup framed = FrameTextGroup(lines.state, lines.work, 0);
    ASSERT_TRUE(framed.frame.has_value());
    EXPECT_EQ(framed.frame->skewed, skew == justOver) << skew;
  }
}

// A line from (50, 50) to (150, 70) at tan = 0.05: u from 52.5 to 153.5, v from 42.5 to 67.5,
// mapped back by (u - t v, t u + v) / 1.0025.
TEST(GroupFrames, ASkewedGroupIsFramedByTurnedRectangles) {
  ZoningState state = Page({300, 150});
  const int line = AddBlob(state, {50, 150, 50, 70});
  state.m_blobs[line].m_skew = std::atan(0.05);
  const int beyondOuter = AddBlob(state, {138, 141, 43, 46});
  const int betweenRectangles = AddBlob(state, {138, 141, 47, 49});
  TextGroupingWork work = WorkFor(state);
  work.features[beyondOuter].m_groupId = 7;
  work.features[betweenRectangles].m_groupId = 7;
  work.features[line].m_groupId = 0;
  work.groupCount = 8;
  GroupSingleTextBlobs(state, work);
  const FramedGroup framed = FrameTextGroup(state, work, 0);
  ASSERT_EQ(framed.status, ZS_OK);
  ASSERT_TRUE(framed.frame.has_value());
  EXPECT_TRUE(framed.frame->skewed);
  EXPECT_EQ(work.innerRectangle.m_outline, Quadrilateral({49, 70}, {150, 75}, {151, 50}, {50, 45}));
  EXPECT_EQ(work.outerRectangle.m_outline, Quadrilateral({47, 72}, {152, 77}, {153, 48}, {48, 43}));
  EXPECT_EQ(framed.frame->unionBox, (Box{49, 151, 45, 75}));
  EXPECT_EQ(framed.frame->widenedBox, (Box{47, 153, 43, 77}));
  EXPECT_EQ(work.marks[beyondOuter], NeighbourMark::kNone);
  EXPECT_EQ(work.marks[betweenRectangles], NeighbourMark::kBlock);
}

}  // namespace
}  // namespace vesparol::zoning
