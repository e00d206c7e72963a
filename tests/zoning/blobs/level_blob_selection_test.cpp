#include "zoning/blobs/level_blob_selection.h"

#include <gtest/gtest.h>

#include "regiontoolkit/map_rects.h"
#include "support/drawn_map.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

// A page at 75 dpi with cells of 5 pixels, all of the lightest level, whose label map has every
// pixel claimed.
ZoningState Page(Size size) {
  ZoningState state;
  state.m_gray = ByteMap(size, 255);
  state.m_levelMap = ByteMap(size, 0);
  state.m_labelMap = LabelMap(size, kLabelBackground);
  state.m_levelCount = kLevelCount;
  state.m_resolution = {75, 75};
  state.m_grid.m_cellWidth = 5;
  state.m_grid.m_cellHeight = 5;
  return state;
}

// ---- Joining.

// The boxes share the pixel (3, 3).
TEST(LevelBlobJoining, BlobsOfOneLevelSharingAPixelBecomeTheirUnion) {
  ZoningState state = Page({10, 10});
  state.m_blobs = {BoxBlob({0, 4, 0, 4}, 2), BoxBlob({3, 8, 3, 6}, 2)};
  ASSERT_EQ(JoinSameLevelBlobs(state), ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 1u);
  const BlobRecord& joined = state.m_blobs[0];
  EXPECT_EQ(
      joined.m_outline,
      (OutlinePolygon{{0, 0}, {4, 0}, {4, 3}, {8, 3}, {8, 6}, {3, 6}, {3, 4}, {0, 4}, {0, 0}}));
  EXPECT_EQ(joined.m_box, (Box{0, 8, 0, 6}));
  EXPECT_EQ(joined.m_area, 16 + 15 - 1);
  EXPECT_EQ(joined.m_level, 2);
}

// Meeting at a corner shares no pixel, and blobs of other levels are never joined.
TEST(LevelBlobJoining, BlobsWithoutACommonPixelOfTheirLevelStayApart) {
  struct Case {
    const char* name;
    Box second;
    int secondLevel;
  };
  const Case cases[] = {{"diagonal", {4, 8, 4, 6}, 2}, {"other level", {3, 8, 3, 6}, 3}};
  for (const Case& c : cases) {
    ZoningState state = Page({10, 10});
    state.m_blobs = {BoxBlob({0, 4, 0, 4}, 2), BoxBlob(c.second, c.secondLevel)};
    ASSERT_EQ(JoinSameLevelBlobs(state), ZS_OK) << c.name;
    ASSERT_EQ(state.m_blobs.size(), 2u) << c.name;
    EXPECT_EQ(state.m_blobs[1].m_box, c.second) << c.name;
  }
}

// The third overlaps only the second; the blob of another level between them keeps its place.
TEST(LevelBlobJoining, AChainOfOverlapsEndsAsOneBlobAtTheFirstPlace) {
  ZoningState state = Page({20, 10});
  state.m_blobs = {BoxBlob({0, 4, 0, 4}, 1), BoxBlob({10, 12, 0, 2}, 5), BoxBlob({3, 8, 0, 4}, 1),
                   BoxBlob({7, 12, 3, 8}, 1)};
  ASSERT_EQ(JoinSameLevelBlobs(state), ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 2u);
  EXPECT_EQ(state.m_blobs[0].m_box, (Box{0, 12, 0, 8}));
  EXPECT_EQ(state.m_blobs[0].m_area, 16 + 20 - 4 + 25 - 1);
  EXPECT_EQ(state.m_blobs[1].m_level, 5);
}

TEST(LevelBlobJoining, AnOutlineThatCrossesNoRowFails) {
  ZoningState state = Page({10, 10});
  state.m_blobs = {BoxBlob({0, 4, 0, 4}, 2), BoxBlob({3, 8, 3, 6}, 2)};
  state.m_blobs[1].m_outline = {{3, 3}, {8, 3}, {3, 3}};
  EXPECT_EQ(JoinSameLevelBlobs(state), ZS_FAILED);
}

// ---- Selection.

// A level-0 page of 100 x 96 on an image of 100 x 100, with a clean rim, holds a blob of level 4
// that has no pixel of its level: the page is marked and the blob is not. The page is a
// rectangle holding more of unmarked blobs than of anything else, so it is a frame unless what it
// holds is under half of it or lies more than a cell inside it.
TEST(LevelBlobSelection, ANearlyWholePageIsAFrameOnlyWhenItHoldsMuchNearItsEdge) {
  struct Case {
    const char* name;
    Box held;
    bool pageKept;
  };
  const Case cases[] = {
      {"31 % held", {20, 80, 20, 70}, true},
      {"55 % held well inside", {10, 90, 10, 76}, true},
      {"52 % held up to the bottom", {10, 90, 30, 92}, false},
  };
  for (const Case& c : cases) {
    ZoningState state = Page({100, 100});
    state.m_blobs = {BoxBlob({0, 100, 0, 96}, 0), BoxBlob(c.held, 4)};
    const LevelBlobSelection selection = SelectLevelBlobs(state);
    ASSERT_EQ(selection.status, ZS_OK) << c.name;
    EXPECT_EQ(selection.levelBlobCount, c.pageKept ? 1 : 0) << c.name;
    ASSERT_EQ(std::ssize(state.m_blobs), selection.levelBlobCount) << c.name;
    // The dropped blobs' pixels are content again.
    const std::int64_t content = c.pageKept ? c.held.Area() : 100 * 96;
    EXPECT_EQ(CountForeground(state.m_labelMap), content) << c.name;
    EXPECT_EQ(CountForegroundInRect(state.m_labelMap, c.held), c.held.Area()) << c.name;
  }
}

// Filling 94 % of its box, the page is no frame, whatever it holds.
TEST(LevelBlobSelection, ABlobThatIsNotNearlyRectangularKeepsItsMark) {
  ZoningState state = Page({100, 100});
  BlobRecord page = BoxBlob({0, 100, 0, 96}, 0);
  page.m_area = 9024;
  state.m_blobs = {page, BoxBlob({10, 90, 30, 92}, 4)};
  const LevelBlobSelection selection = SelectLevelBlobs(state);
  ASSERT_EQ(selection.status, ZS_OK);
  EXPECT_EQ(selection.levelBlobCount, 1);
  EXPECT_EQ(state.m_blobs[0].m_box, (Box{0, 100, 0, 96}));
}

// A blob of the whole image is the page when it is of level 0, even around a blob of 92 %.
TEST(LevelBlobSelection, AWholeImageBlobOfTheLightestLevelStaysThePage) {
  for (const int level : {0, 3}) {
    ZoningState state = Page({100, 100});
    state.m_blobs = {BoxBlob({0, 100, 0, 100}, level), BoxBlob({2, 98, 2, 98}, 4)};
    const LevelBlobSelection selection = SelectLevelBlobs(state);
    ASSERT_EQ(selection.status, ZS_OK);
    EXPECT_EQ(selection.levelBlobCount, level == 0 ? 1 : 0) << level;
    EXPECT_EQ(CountForeground(state.m_labelMap), level == 0 ? 96 * 96 : 100 * 100) << level;
  }
}

// Without blobs only the label map's border bands go: a shallow band along the left side.
TEST(LevelBlobSelection, WithoutBlobsOnlyTheBorderBandsAreRemoved) {
  ZoningState state = Page({100, 100});
  for (int y = 0; y < 100; ++y) {
    state.m_labelMap.At(0, y) = kLabelForeground;
    state.m_labelMap.At(1, y) = kLabelForeground;
  }
  for (int y = 40; y < 60; ++y) {
    for (int x = 40; x < 60; ++x) state.m_labelMap.At(x, y) = kLabelForeground;
  }
  const LevelBlobSelection selection = SelectLevelBlobs(state);
  EXPECT_EQ(selection.status, ZS_OK);
  EXPECT_EQ(selection.levelBlobCount, 0);
  EXPECT_EQ(CountForegroundInRect(state.m_labelMap, {0, 2, 0, 100}), 0);
  EXPECT_EQ(CountForeground(state.m_labelMap), 400);
}

}  // namespace
}  // namespace vesparol::zoning
