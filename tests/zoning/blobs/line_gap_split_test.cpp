/*
 * Checks how a blob is split along empty bands between lines. Each test puts one outlined blob
 * into a page, draws its ink into a separate raster of the same size, and reads the result back
 * from the page's blob list. Pieces replace the blob and lose its level and photo kind, whereas a
 * blob whose skew is not reliable keeps its record.
 */
#include "zoning/blobs/line_gap_split.h"

#include <gtest/gtest.h>

#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/outline.h"

namespace vesparol::zoning {
namespace {

constexpr Size kImage{200, 150};

ZoningState Page() {
  ZoningState state;
  state.m_gray = ByteMap(kImage);
  state.m_resolution = {75, 75};
  return state;
}

BlobRecord Outlined(const Box& box) {
  BlobRecord blob;
  blob.m_outline = BoxOutline(box);
  blob.m_box = box;
  blob.m_area = box.Area();
  blob.m_isPhotoBlob = true;  // Every piece loses the kind.
  // Set so that a piece's return to kNoLevel shows, as does a blob left alone.
  blob.m_level = 4;
  return blob;
}

TEST(SplitBlobAtLineGaps, TwoParagraphsUnderOneOutlineBecomeTwoBlobs) {
  // A straight-edged blob over two blocks of ink with a band of 20 empty rows between them, far
  // wider than the gap a fifth of the 40-row lines asks for.
  ZoningState state = Page();
  // The outline spans 120 x 100 = 12000 pixels, band included; the two pieces add up to 9600,
  // since rows 50 to 69 go to neither.
  state.m_blobs = {Outlined({10, 130, 10, 110})};
  LabelMap raster(kImage);
  ReplaceValueInRect(raster, {10, 130, 10, 50}, kLabelBackground, kLabelForeground);
  ReplaceValueInRect(raster, {10, 130, 70, 110}, kLabelBackground, kLabelForeground);
  ASSERT_EQ(SplitBlobAtLineGaps(state, 0, raster), ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 2u);
  // Order matters: the upper piece comes first.
  const Box expected[] = {{10, 130, 10, 50}, {10, 130, 70, 110}};
  for (int i = 0; i < 2; ++i) {
    const BlobRecord& piece = state.m_blobs[i];
    EXPECT_EQ(piece.m_box, expected[i]) << i;
    EXPECT_EQ(piece.m_outline, BoxOutline(expected[i])) << i;
    // 120 columns by 40 rows.
    EXPECT_EQ(piece.m_area, 4800) << i;
    EXPECT_TRUE(piece.m_skewValid) << i;
    EXPECT_NEAR(piece.m_skew, 0.0, 1e-9) << i;
    EXPECT_EQ(piece.m_level, kNoLevel) << i;
    EXPECT_FALSE(piece.m_isPhotoBlob) << i;
    EXPECT_TRUE(piece.m_runs.IsEmpty()) << i;
  }
}

// Even a single piece is a new record: box and area stay, but the photo kind is cleared.
TEST(SplitBlobAtLineGaps, WithoutAGapTheBlobComesBackAsOnePiece) {
  ZoningState state = Page();
  state.m_blobs = {Outlined({10, 130, 10, 110})};
  LabelMap raster(kImage);
  ReplaceValueInRect(raster, {10, 130, 10, 110}, kLabelBackground, kLabelForeground);
  ASSERT_EQ(SplitBlobAtLineGaps(state, 0, raster), ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 1u);
  EXPECT_EQ(state.m_blobs[0].m_box, (Box{10, 130, 10, 110}));
  EXPECT_EQ(state.m_blobs[0].m_area, 12000);
  EXPECT_TRUE(state.m_blobs[0].m_skewValid);
  EXPECT_FALSE(state.m_blobs[0].m_isPhotoBlob);
}

TEST(SplitBlobAtLineGaps, ABlobWithoutAReliableSkewIsLeftAsItIs) {
  ZoningState state = Page();
  // Only 4 x 3 pixels of ink, and the call still returns ZS_OK.
  state.m_blobs = {Outlined({50, 54, 50, 53})};
  LabelMap raster(kImage);
  ReplaceValueInRect(raster, {50, 54, 50, 53}, kLabelBackground, kLabelForeground);
  ASSERT_EQ(SplitBlobAtLineGaps(state, 0, raster), ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 1u);
  EXPECT_FALSE(state.m_blobs[0].m_skewValid);
  EXPECT_EQ(state.m_blobs[0].m_outline, BoxOutline({50, 54, 50, 53}));
  EXPECT_TRUE(state.m_blobs[0].m_isPhotoBlob);
  EXPECT_EQ(state.m_blobs[0].m_level, 4);
}

}  // namespace
}  // namespace vesparol::zoning
