#include "zoning/blobs/overlap_cut.h"

#include <gtest/gtest.h>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/tracing.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

constexpr Size kImage{40, 30};

ZoningState Page() {
  ZoningState state;
  state.m_gray = ByteMap(kImage);
  state.m_resolution = {75, 75};
  return state;
}

BlobRecord LevelBlob(ShapeRecord shape, int level) {
  BlobRecord blob;
  blob.ReplaceShape(std::move(shape));
  blob.m_isLevelBlob = true;
  blob.m_level = level;
  return blob;
}

// The box {2, 22, 2, 12} less its top-right pixel: a free-form outline of 7 vertices.
BlobRecord NotchedPanel(int level) {
  LabelMap map(kImage);
  for (int y = 2; y < 12; ++y) {
    for (int x = 2; x < 22; ++x) map.At(x, y) = kLabelForeground;
  }
  map.At(21, 2) = kLabelBackground;
  return LevelBlob(*TraceFirstRegion(map), level);
}

BlobRecord Rectangle(const Box& box, int level) { return LevelBlob(test::BoxShape(box), level); }

TEST(CutBlobOverlaps, ARectangleAcrossAPanelLeavesItsLargerPart) {
  ZoningState state = Page();
  // The rectangle reaches beyond the panel's top and bottom; a rectangle within its rows would lie
  // inside it. Left of it 80 pixels remain, right of it 8 columns less the notch, 79.
  state.m_blobs = {NotchedPanel(3), Rectangle({10, 14, 0, 14}, 5)};
  EXPECT_EQ(CutBlobOverlaps(state, 2), ZS_OK);
  const BlobRecord& cut = state.m_blobs[0];
  EXPECT_EQ(cut.m_box, (Box{2, 10, 2, 12}));
  EXPECT_EQ(cut.m_area, 80);
  EXPECT_EQ(cut.m_outline, BoxOutline({2, 10, 2, 12}));
  EXPECT_EQ(cut.m_runs, test::BoxShape({2, 10, 2, 12}).m_runs);
  EXPECT_EQ(cut.m_level, 3);
  EXPECT_EQ(state.m_blobs[1].m_box, (Box{10, 14, 0, 14}));
}

TEST(CutBlobOverlaps, OfTwoEqualPartsTheFirstFromTheTopLeftStays) {
  // Without its bottom-left pixel as well, the panel leaves 79 pixels on either side; the left
  // part starts first on row 2.
  ZoningState state = Page();
  LabelMap map(kImage);
  for (int y = 2; y < 12; ++y) {
    for (int x = 2; x < 22; ++x) map.At(x, y) = kLabelForeground;
  }
  map.At(21, 2) = kLabelBackground;
  map.At(2, 11) = kLabelBackground;
  state.m_blobs = {LevelBlob(*TraceFirstRegion(map), 3), Rectangle({10, 14, 0, 14}, 5)};
  EXPECT_EQ(CutBlobOverlaps(state, 2), ZS_OK);
  EXPECT_EQ(state.m_blobs[0].m_box, (Box{2, 10, 2, 12}));
  EXPECT_EQ(state.m_blobs[0].m_area, 79);
}

TEST(CutBlobOverlaps, LeavesPairsThatDoNotStickIntoEachOther) {
  struct Case {
    const char* what;
    BlobRecord other;
  };
  const Case cases[] = {
      {"same level", Rectangle({10, 14, 0, 14}, 3)},
      {"rectangle inside the panel", Rectangle({6, 10, 4, 8}, 5)},
      {"rectangle across the panel within its rows", Rectangle({10, 14, 2, 12}, 5)},
      {"panel inside the rectangle", Rectangle({0, 30, 0, 20}, 5)},
      {"boxes only touch", Rectangle({22, 30, 2, 12}, 5)},
      {"free-form other", NotchedPanel(5)},
  };
  for (const Case& c : cases) {
    ZoningState state = Page();
    state.m_blobs = {NotchedPanel(3), c.other};
    const BlobRecord before = state.m_blobs[0];
    EXPECT_EQ(CutBlobOverlaps(state, 2), ZS_OK) << c.what;
    EXPECT_EQ(state.m_blobs[0].m_outline, before.m_outline) << c.what;
    EXPECT_EQ(state.m_blobs[0].m_area, before.m_area) << c.what;
  }
}

TEST(CutBlobOverlaps, OnlyTheLevelBlobsCounted) {
  ZoningState state = Page();
  state.m_blobs = {NotchedPanel(3), Rectangle({10, 14, 0, 14}, 5)};
  EXPECT_EQ(CutBlobOverlaps(state, 1), ZS_OK);
  EXPECT_EQ(state.m_blobs[0].m_area, 199);
}

TEST(CutBlobOverlaps, ARectangleCoveringAllThatIsLeftStopsTheCuts) {
  ZoningState state = Page();
  // The rectangle covers the panel's pixels, yet its corner (22, 2) lies outside the notched
  // outline and the panel's corner (2, 2) on its own, so neither holds the other.
  state.m_blobs = {NotchedPanel(3), Rectangle({2, 22, 2, 12}, 5), Rectangle({10, 14, 2, 12}, 6)};
  EXPECT_EQ(CutBlobOverlaps(state, 3), ZS_EMPTY);
  EXPECT_EQ(state.m_blobs[0].m_area, 199);
  EXPECT_EQ(std::ssize(state.m_blobs[0].m_outline), 7);
}

}  // namespace
}  // namespace vesparol::zoning
