#include "zoning/regions/zone_cleanup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "regiontoolkit/map_rects.h"
#include "support/drawn_map.h"
#include "zoning/regions/text_group_scene.h"

namespace vesparol::zoning {
namespace {

using test::TextGroupScene;

OutlinePolygon Rectangle(const Box& box) {
  return Quadrilateral({box.x0, box.y1}, {box.x1, box.y1}, {box.x1, box.y0}, {box.x0, box.y0});
}

// Ink: pixels off the page's level code 0.
void DrawInk(ZoningState& state, const Box& box) {
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) state.m_levelMap.At(x, y) = 0x80;
  }
}

// A zone whose right edge reaches 4 columns into a large text blob: the common part is 240
// pixels, 2.4 % of the blob and 4 % of its width.
struct SliverScene : TextGroupScene {
  int neighbour = kNone;
  int zone = kNone;
  LabelMap scratch;

  SliverScene() {
    neighbour = AddText({{50, 150, 0, 100}});
    zone = AddText({{0, 54, 20, 80}}, 0);
    work.groupCount = 1;
  }

  ZoningStatus CleanUp() { return CleanUpTextZone(state, work, FrameOf(0), zone, scratch); }
};

// An L-shaped zone at a skew of tan 0.1, in a group framed as skewed.
struct SkewedLScene : TextGroupScene {
  int zone = kNone;
  TextGroupFrame frame;
  LabelMap scratch;

  SkewedLScene() {
    zone = AddText({{10, 40, 10, 20}, {10, 20, 10, 40}}, 0);
    Blob(zone).m_skew = std::atan(0.1);
    work.groupCount = 1;
    frame = FrameOf(0);
    frame.skewed = true;
  }

  ZoningStatus CleanUp() { return CleanUpTextZone(state, work, frame, zone, scratch); }
};

TEST(CleanUpTextZone, ASliverWithLittleInkIsGivenUp) {
  SliverScene scene;
  DrawInk(scene.state, {50, 54, 20, 34});  // 56 pixels, 0.00996 square inch.
  ASSERT_EQ(scene.CleanUp(), ZS_OK);
  ASSERT_EQ(scene.state.m_blobs.size(), 3u);
  const BlobRecord& zone = scene.Blob(scene.zone);
  EXPECT_EQ(zone.m_box, (Box{0, 50, 20, 80}));
  EXPECT_EQ(zone.m_area, 50 * 60);
  EXPECT_EQ(zone.m_runs.Rows(), (Range{20, 80}));
  EXPECT_EQ(scene.Blob(scene.neighbour).m_box, (Box{50, 150, 0, 100}));
  EXPECT_EQ(CountForeground(scene.scratch), 0);
}

// 120 pixels of ink, 0.0213 square inch: the zone swallows the blob and is squared to the union.
TEST(CleanUpTextZone, ASliverWithMoreInkIsSwallowed) {
  SliverScene scene;
  DrawInk(scene.state, {50, 54, 20, 50});
  ASSERT_EQ(scene.CleanUp(), ZS_OK);
  ASSERT_EQ(scene.state.m_blobs.size(), 2u);
  ASSERT_EQ(scene.work.features.size(), 2u);
  const BlobRecord& zone = scene.Blob(1);
  EXPECT_EQ(scene.GroupOf(1), 0);
  EXPECT_EQ(zone.m_outline, Rectangle({0, 150, 0, 100}));
  EXPECT_EQ(zone.m_area, 150 * 100);
  EXPECT_EQ(CountForeground(scene.scratch), 0);
}

// Boxes filed before the clean-up stay those of the blobs, whether the zone gives a sliver up,
// swallows the blob below it in the list, or is squared at its skew, which moves its box.
TEST(CleanUpTextZone, TheFiledBoxesFollowTheBlobs) {
  for (const Box ink : {Box{50, 54, 20, 34}, Box{50, 54, 20, 50}}) {
    SCOPED_TRACE(ink.y1);
    SliverScene scene;
    DrawInk(scene.state, ink);
    BlobBoxes(scene.state, scene.work);
    ASSERT_EQ(scene.CleanUp(), ZS_OK);
    EXPECT_EQ(scene.work.boxes, scene.Boxes());
  }
  SCOPED_TRACE("squared at its skew");
  SkewedLScene scene;
  BlobBoxes(scene.state, scene.work);
  ASSERT_EQ(scene.CleanUp(), ZS_OK);
  ASSERT_EQ(scene.Blob(scene.zone).m_box, (Box{7, 41, 7, 43}));
  EXPECT_EQ(scene.work.boxes, scene.Boxes());
}

// The zone, 40 x 40, shares a quarter of itself with the first blob, which reaches 30 columns past
// it; the second shares 10 columns with the first only. Swallowing the first grows the zone into
// the second, which is swallowed too, wherever the zone lies in the list: the zone becomes the
// rectangle of all three, 100 x 40.
TEST(CleanUpTextZone, TheZoneSwallowsWhatItComesToMeetAsItGrows) {
  for (const bool zoneFirst : {true, false}) {
    SCOPED_TRACE(zoneFirst ? "the zone first" : "the zone last");
    TextGroupScene scene;
    const Box zoneBox{10, 50, 10, 50};
    const int zoneBefore = zoneFirst ? scene.AddText({zoneBox}, 0) : kNone;
    scene.AddText({{40, 80, 10, 50}});
    scene.AddText({{70, 110, 10, 50}});
    const int zone = zoneFirst ? zoneBefore : scene.AddText({zoneBox}, 0);
    scene.work.groupCount = 1;
    LabelMap scratch;

    ASSERT_EQ(CleanUpTextZone(scene.state, scene.work, scene.FrameOf(0), zone, scratch), ZS_OK);
    ASSERT_EQ(scene.state.m_blobs.size(), 2u);
    EXPECT_EQ(scene.Blob(1).m_box, (Box{10, 110, 10, 50}));
    EXPECT_EQ(scene.Blob(1).m_area, 100 * 40);
  }
}

// The neighbour's leg crosses the zone: giving the sliver up would cut the zone in two.
TEST(CleanUpTextZone, ASliverThatWouldCutTheZoneIsSwallowed) {
  TextGroupScene scene;
  scene.AddText({{20, 24, 0, 100}, {20, 150, 96, 100}});
  const int zone = scene.AddText({{0, 100, 20, 80}}, 0);
  scene.work.groupCount = 1;
  LabelMap scratch;
  ASSERT_EQ(CleanUpTextZone(scene.state, scene.work, scene.FrameOf(0), zone, scratch), ZS_OK);
  ASSERT_EQ(scene.state.m_blobs.size(), 2u);
  EXPECT_EQ(scene.Blob(1).m_box, (Box{0, 150, 0, 100}));
}

TEST(CleanUpTextZone, SomeNeighboursAreLeftAlone) {
  enum class Kind { kCovering, kPhoto, kChild, kParent };
  for (const Kind kind : {Kind::kCovering, Kind::kPhoto, Kind::kChild, Kind::kParent}) {
    TextGroupScene scene;
    const int neighbour = scene.AddText({{0, 100, 0, 100}});
    const int zone = scene.AddText({{10, 30, 10, 30}, {10, 110, 26, 30}}, 0);
    if (kind == Kind::kCovering)
      scene.Blob(zone) = test::BlobOfBoxes({{10, 30, 10, 30}}, TextGroupScene::kImage);
    if (kind == Kind::kPhoto) scene.Blob(neighbour).m_isPhotoBlob = true;
    if (kind == Kind::kChild) scene.Blob(neighbour).m_parent = zone;
    if (kind == Kind::kParent) scene.Blob(zone).m_parent = neighbour;
    scene.work.groupCount = 1;
    const OutlinePolygon outline = scene.Blob(zone).m_outline;
    LabelMap scratch;

    ASSERT_EQ(CleanUpTextZone(scene.state, scene.work, scene.FrameOf(0), zone, scratch), ZS_OK);
    ASSERT_EQ(scene.state.m_blobs.size(), 3u) << static_cast<int>(kind);
    EXPECT_EQ(scene.Blob(neighbour).m_box, (Box{0, 100, 0, 100}));
    // Squaring the zone would reach into the neighbour, unless it is the zone's child or parent.
    const bool squared = kind == Kind::kChild || kind == Kind::kParent;
    EXPECT_EQ(scene.Blob(zone).m_outline.size(), squared ? 5u : outline.size())
        << static_cast<int>(kind);
  }
}

// A ring-shaped container whose inner edge the zone overlaps, with a child in its hole. The zone
// takes the ring's place: the ring's parent, its child and its container flag.
TEST(CleanUpTextZone, AZoneInsideTheBlobItSwallowsTakesItsPlace) {
  TextGroupScene scene;
  BlobRecord level = test::BlobOfBoxes({{120, 160, 100, 120}}, TextGroupScene::kImage);
  level.m_isLevelBlob = true;
  const int levelBlob = scene.Add(std::move(level));
  BlobRecord ring = test::BlobOfBoxes({{0, 100, 0, 100}}, TextGroupScene::kImage);
  ring.m_runs = {};
  for (int y = 0; y < 100; ++y) {
    if (y < 10 || y >= 90) {
      ring.m_runs.AppendRun(y, {0, 100});
    } else {
      ring.m_runs.AppendRun(y, {0, 10});
      ring.m_runs.AppendRun(y, {90, 100});
    }
  }
  ring.m_area = 100 * 100 - 80 * 80;
  ring.m_isContainer = true;
  ring.m_parent = levelBlob;
  const int ringIndex = scene.Add(std::move(ring));
  const int child = scene.AddText({{60, 80, 60, 80}});
  scene.Blob(child).m_parent = ringIndex;
  const int zone = scene.AddText({{5, 50, 5, 50}}, 0);
  scene.work.groupCount = 1;
  LabelMap scratch;

  ASSERT_EQ(CleanUpTextZone(scene.state, scene.work, scene.FrameOf(0), zone, scratch), ZS_OK);
  ASSERT_EQ(scene.state.m_blobs.size(), 4u);
  const int zoneNow = zone - 1;
  const BlobRecord& merged = scene.Blob(zoneNow);
  EXPECT_EQ(merged.m_box, (Box{0, 100, 0, 100}));
  EXPECT_EQ(merged.m_parent, levelBlob);
  EXPECT_TRUE(merged.m_isContainer);
  EXPECT_EQ(scene.Blob(child - 1).m_parent, zoneNow);
}

struct FitCase {
  const char* name;
  bool withNeighbour;
  bool levelNeighbour;
  bool squared;
};

// An L-shaped zone, and a blob in the notch that its rectangle would reach into.
TEST(CleanUpTextZone, TheZoneIsSquaredUnlessItsRectangleReachesABlob) {
  const FitCase cases[] = {
      {"alone", false, false, true},
      {"text in the notch", true, false, false},
      {"level blob in the notch", true, true, true},
  };
  for (const FitCase& c : cases) {
    TextGroupScene scene;
    const int zone = scene.AddText({{10, 40, 10, 20}, {10, 20, 10, 40}}, 0);
    if (c.withNeighbour) {
      const int notch = scene.AddText({{30, 38, 30, 38}});
      scene.Blob(notch).m_isLevelBlob = c.levelNeighbour;
    }
    scene.work.groupCount = 1;
    const OutlinePolygon outline = scene.Blob(zone).m_outline;
    LabelMap scratch;

    ASSERT_EQ(CleanUpTextZone(scene.state, scene.work, scene.FrameOf(0), zone, scratch), ZS_OK);
    const BlobRecord& fitted = scene.Blob(zone);
    if (c.squared) {
      EXPECT_EQ(fitted.m_outline, Rectangle({10, 40, 10, 40})) << c.name;
      EXPECT_EQ(fitted.m_area, 30 * 30) << c.name;
    } else {
      EXPECT_EQ(fitted.m_outline, outline) << c.name;
    }
  }
}

// At tan 0.1 the L's frame runs over u = x + y/10 from 11 to 42 and v = y - x/10 from 6 to 39;
// its corners ((u - v/10), (u/10 + v)) / 1.01, rounded.
TEST(CleanUpTextZone, ASkewedZoneIsSquaredAtItsSkew) {
  SkewedLScene scene;
  ASSERT_EQ(scene.CleanUp(), ZS_OK);
  const BlobRecord& fitted = scene.Blob(scene.zone);
  EXPECT_EQ(fitted.m_outline, Quadrilateral({7, 40}, {38, 43}, {41, 10}, {10, 7}));
  EXPECT_EQ(fitted.m_box, (Box{7, 41, 7, 43}));
  EXPECT_EQ(fitted.m_runs.Rows(), (Range{7, 43}));
}

// After a split the zone may be a member other than the one that gave the group its skew: the
// rectangle still follows the group, not the zone's own upright skew.
TEST(CleanUpTextZone, TheRectangleFollowsTheGroupsSkewNotTheZones) {
  TextGroupScene scene;
  const int zone = scene.AddText({{10, 40, 10, 20}, {10, 20, 10, 40}}, 0);
  scene.work.groupCount = 1;
  TextGroupFrame frame = scene.FrameOf(0);
  frame.skewed = true;
  frame.skew = std::atan(0.1);
  LabelMap scratch;

  ASSERT_EQ(CleanUpTextZone(scene.state, scene.work, frame, zone, scratch), ZS_OK);
  EXPECT_EQ(scene.Blob(zone).m_outline, Quadrilateral({7, 40}, {38, 43}, {41, 10}, {10, 7}));
}

TEST(CleanUpTextZone, ARectangularZoneIsNotRefitted) {
  TextGroupScene scene;
  const int zone = scene.AddText({{10, 40, 10, 40}}, 0);
  scene.Blob(zone).m_skew = std::atan(0.1);
  scene.work.groupCount = 1;
  TextGroupFrame frame = scene.FrameOf(0);
  frame.skewed = true;
  const OutlinePolygon outline = scene.Blob(zone).m_outline;
  LabelMap scratch;

  ASSERT_EQ(CleanUpTextZone(scene.state, scene.work, frame, zone, scratch), ZS_OK);
  EXPECT_EQ(scene.Blob(zone).m_outline, outline);
}

}  // namespace
}  // namespace vesparol::zoning
