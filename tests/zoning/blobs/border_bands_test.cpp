#include "zoning/blobs/border_bands.h"

#include <gtest/gtest.h>

#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::zoning {
namespace {

// At 30 dpi a band of 2 pixels is of medium depth and one of 6 is deep, in boxes of 110 pixels
// or more.
ZoningState Page(Size size) {
  ZoningState state;
  state.m_gray = ByteMap(size, 255);
  state.m_labelMap = LabelMap(size, kLabelBackground);
  state.m_resolution = {30, 30};
  return state;
}

BlobRecord LevelBlob(const LabelMap& pixels) {
  BlobRecord blob;
  blob.m_outline = TraceOutline(pixels).value();
  blob.ComputeBounds();
  blob.m_area = CountForeground(pixels);
  blob.m_isLevelBlob = true;
  blob.m_isPhotoBlob = true;
  blob.m_level = 8;
  return blob;
}

void Fill(LabelMap& map, const Box& box) {
  ReplaceValueInRect(map, box, kLabelBackground, kLabelForeground);
}

// A body of 100 x 100 joined to a strip 2 pixels wide along the left side by a bridge 2 rows
// high, and a small square on the strip. The strip's rows are bands of medium depth in runs of
// 40, 34 and 38 rows, which are shadow; the rows through the bridge and the square are deep and
// stay. So the body keeps its bridge and the strip's 2 pixels on those rows, and the square keeps
// the strip's 12 pixels beside it.
TEST(BorderBandStripping, ABlobOnTheLeftSideKeepsItsLargestPieceAndHandsBackTheRest) {
  ZoningState state = Page({150, 150});
  LabelMap pixels(state.ImageSize());
  Fill(pixels, {0, 2, 5, 125});      // Strip.
  Fill(pixels, {2, 8, 45, 51});      // Square.
  Fill(pixels, {2, 10, 85, 87});     // Bridge.
  Fill(pixels, {10, 110, 10, 110});  // Body.
  state.m_blobs = {LevelBlob(pixels)};
  ASSERT_EQ(state.m_blobs[0].m_box, (Box{0, 110, 5, 125}));

  ASSERT_EQ(StripBorderBandsFromLevelBlobs(state), ZS_OK);
  const BlobRecord& blob = state.m_blobs[0];
  EXPECT_EQ(blob.m_box, (Box{0, 110, 10, 110}));
  EXPECT_EQ(blob.m_area, 100 * 100 + 2 * 10);
  EXPECT_TRUE(blob.m_runs.IsEmpty());
  // The square with its part of the strip is content again; the bands belong to no one.
  EXPECT_EQ(CountForeground(state.m_labelMap), 6 * 8);
  EXPECT_EQ(CountForegroundInRect(state.m_labelMap, {0, 8, 45, 51}), 6 * 8);
}

// A blob away from the border, one that is no level-pass blob, and one whose box overhangs the
// image so that nothing of it can be painted, keep their outlines.
TEST(BorderBandStripping, BlobsWithNothingToStripStayAsTheyWere) {
  struct Case {
    const char* name;
    Box box;
    bool fromLevelPasses;
  };
  const Case cases[] = {{"inside", {10, 130, 10, 130}, true},
                        {"content blob", {0, 120, 0, 120}, false},
                        {"overhanging", {0, 160, 10, 130}, true}};
  for (const Case& c : cases) {
    ZoningState state = Page({150, 150});
    BlobRecord blob;
    blob.m_outline = BoxOutline(c.box);
    blob.m_box = c.box;
    blob.m_area = 7;
    blob.m_isLevelBlob = true;
    blob.m_isPhotoBlob = c.fromLevelPasses;
    state.m_blobs = {blob};
    ASSERT_EQ(StripBorderBandsFromLevelBlobs(state), ZS_OK) << c.name;
    EXPECT_EQ(state.m_blobs[0].m_outline, BoxOutline(c.box)) << c.name;
    EXPECT_EQ(state.m_blobs[0].m_area, 7) << c.name;
    EXPECT_EQ(CountForeground(state.m_labelMap), 0) << c.name;
  }
}

TEST(BorderBandStripping, AnOutlineThatCrossesNoRowFails) {
  ZoningState state = Page({150, 150});
  BlobRecord blob;
  blob.m_outline = {{0, 3}, {20, 3}, {0, 3}};
  blob.m_box = {0, 20, 0, 20};
  blob.m_isLevelBlob = true;
  blob.m_isPhotoBlob = true;
  state.m_blobs = {blob};
  EXPECT_EQ(StripBorderBandsFromLevelBlobs(state), ZS_FAILED);
}

}  // namespace
}  // namespace vesparol::zoning
