#include "zoning/blobs/level_refinement.h"

#include <gtest/gtest.h>

#include "regiontoolkit/map_rects.h"

namespace vesparol::zoning {
namespace {

constexpr std::uint8_t kPaper = 200;
constexpr std::uint8_t kBlobGray = 100;

// A gray page of paper whose label map has only the blob's pixels claimed.
ZoningState Page(Size size, const Box& blobBox) {
  ZoningState state;
  state.m_bitsPerPixel = 8;
  state.m_gray = ByteMap(size, kPaper);
  state.m_levelMap = ByteMap(size, 0);
  state.m_labelMap = LabelMap(size, kLabelForeground);
  state.m_levelCount = kLevelCount;
  state.m_resolution = {75, 75};
  ReplaceValueInRect(state.m_labelMap, blobBox, kLabelForeground, kLabelBackground);
  for (int y = blobBox.y0; y < blobBox.y1; ++y) {
    for (int x = blobBox.x0; x < blobBox.x1; ++x) {
      state.m_gray.At(x, y) = kBlobGray;
      state.m_levelMap.At(x, y) = 1;  // Level 8.
    }
  }
  BlobRecord blob;
  blob.m_outline = BoxOutline(blobBox);
  blob.m_box = blobBox;
  blob.m_area = blobBox.Area();
  blob.m_level = 8;
  blob.m_isLevelBlob = true;
  blob.m_isPhotoBlob = true;
  state.m_blobs = {blob};
  return state;
}

// Right of the blob {2, 6, 2, 5} lies an unclaimed pixel at (6, 3) and a claimed one at (7, 3).
// It is taken only when the grays fall strictly from the paper to the blob across it.
TEST(LevelRefinement, AnEdgePixelIsTakenOnAStrictGrayRamp) {
  struct Case {
    std::uint8_t gray;
    bool taken;
  };
  const Case cases[] = {{150, true}, {kPaper, false}, {90, false}};
  for (const Case& c : cases) {
    ZoningState state = Page({10, 8}, {2, 6, 2, 5});
    state.m_gray.At(6, 3) = c.gray;
    state.m_labelMap.At(7, 3) = kLabelBackground;
    ASSERT_EQ(RefineLevelBlobsByHistogram(state), ZS_OK) << int{c.gray};
    const BlobRecord& blob = state.m_blobs[0];
    EXPECT_EQ(blob.m_box, (Box{2, c.taken ? 7 : 6, 2, 5})) << int{c.gray};
    EXPECT_EQ(blob.m_area, c.taken ? 13 : 12) << int{c.gray};
    EXPECT_EQ(state.m_labelMap.At(6, 3), c.taken ? kLabelBackground : kLabelForeground);
    EXPECT_FALSE(blob.m_runs.IsEmpty());
  }
}

// A blob one pixel from a side of the 10 x 8 image takes that column or row whatever its gray;
// one on the side takes nothing there.
TEST(LevelRefinement, AOnePixelGapToTheBorderIsClosed) {
  struct Case {
    Box blob;
    Box expected;
  };
  const Case cases[] = {{{1, 5, 2, 5}, {0, 5, 2, 5}},
                        {{0, 4, 2, 5}, {0, 4, 2, 5}},
                        {{5, 9, 2, 5}, {5, 10, 2, 5}},
                        {{2, 5, 1, 7}, {2, 5, 0, 8}}};
  for (const Case& c : cases) {
    ZoningState state = Page({10, 8}, c.blob);
    ASSERT_EQ(RefineLevelBlobsByHistogram(state), ZS_OK);
    EXPECT_EQ(state.m_blobs[0].m_box, c.expected);
    EXPECT_EQ(state.m_blobs[0].m_area, c.expected.Area());
    EXPECT_EQ(CountForegroundInRect(state.m_labelMap, c.expected), 0);
  }
}

// The row pass takes (6, 3) right of the blob {2, 6, 2, 5}; walking down column 6, that pixel is
// a run of its own, after which (6, 4) lies on a ramp to the claimed (6, 5) and is taken too.
TEST(LevelRefinement, APixelTakenAlongARowIsARunOfItsColumn) {
  ZoningState state = Page({10, 8}, {2, 6, 2, 5});
  state.m_gray.At(6, 3) = 150;
  state.m_labelMap.At(7, 3) = kLabelBackground;
  state.m_gray.At(6, 4) = 175;
  state.m_labelMap.At(6, 5) = kLabelBackground;
  ASSERT_EQ(RefineLevelBlobsByHistogram(state), ZS_OK);
  EXPECT_EQ(state.m_labelMap.At(6, 4), kLabelBackground);
  EXPECT_EQ(state.m_blobs[0].m_box, (Box{2, 7, 2, 5}));
  EXPECT_EQ(state.m_blobs[0].m_area, 14);
}

// Column 3 of the blob stops a row short of the others, which reach row 6 of the 10 x 8 image.
// The ramp pixel (3, 6) is taken, and the walk goes on from it as from a run that ends one pixel
// from the border, so (3, 7) is taken as well: the blob becomes the rectangle {3, 6, 2, 8}.
TEST(LevelRefinement, APixelTakenAlongAColumnStartsTheNextRun) {
  ZoningState state = Page({10, 8}, {3, 6, 2, 7});
  state.m_labelMap.At(3, 6) = kLabelForeground;
  state.m_levelMap.At(3, 6) = 0;
  state.m_gray.At(3, 6) = 150;
  state.m_labelMap.At(3, 7) = kLabelBackground;
  BlobRecord& blob = state.m_blobs[0];
  blob.m_outline = {{3, 2}, {6, 2}, {6, 7}, {4, 7}, {4, 6}, {3, 6}, {3, 2}};
  blob.m_area = 14;
  ASSERT_EQ(RefineLevelBlobsByHistogram(state), ZS_OK);
  EXPECT_EQ(state.m_blobs[0].m_box, (Box{3, 6, 2, 8}));
  EXPECT_EQ(state.m_blobs[0].m_area, 18);
  EXPECT_EQ(state.m_labelMap.At(3, 6), kLabelBackground);
}

// Two squares that meet at a corner are two regions after the take at (1, 2): the blob keeps its
// outline, the label map keeps the take.
TEST(LevelRefinement, ABlobInTwoPiecesKeepsItsOutline) {
  ZoningState state = Page({10, 8}, {2, 4, 2, 4});
  ReplaceValueInRect(state.m_labelMap, {4, 6, 4, 6}, kLabelForeground, kLabelBackground);
  const OutlinePolygon figureEight{{2, 2}, {4, 2}, {4, 4}, {6, 4}, {6, 6},
                                   {4, 6}, {4, 4}, {2, 4}, {2, 2}};
  BlobRecord& blob = state.m_blobs[0];
  blob.m_outline = figureEight;
  blob.m_box = {2, 6, 2, 6};
  blob.m_area = 8;
  state.m_labelMap.At(0, 2) = kLabelBackground;
  state.m_gray.At(0, 2) = 250;
  state.m_gray.At(1, 2) = 150;

  ASSERT_EQ(RefineLevelBlobsByHistogram(state), ZS_OK);
  EXPECT_EQ(state.m_blobs[0].m_outline, figureEight);
  EXPECT_EQ(state.m_blobs[0].m_area, 8);
  EXPECT_EQ(state.m_labelMap.At(1, 2), kLabelBackground);
}

// A 10 x 10 blob of gray (200, 200, 200) with a few pixels of other colours. Off the main peak by
// 128 on a channel is far; by 100 it is far only on a channel whose window holds under 95 % of
// the blob. A gray image is never split.
TEST(LevelRefinement, PixelsFarFromTheBlobsColourAreHandedBack) {
  struct Case {
    const char* name;
    int bitsPerPixel;
    std::array<std::uint8_t, 3> colour;
    int pixels;
    int handedBack;
  };
  const Case cases[] = {{"red", 24, {200, 40, 40}, 1, 1},
                        {"one less green", 24, {200, 100, 200}, 1, 0},
                        {"six less green", 24, {200, 100, 200}, 6, 6},
                        {"near", 24, {200, 190, 200}, 6, 0},
                        {"dark gray, on a row of gray runs", 24, {20, 20, 20}, 6, 6},
                        {"lighter gray", 24, {150, 150, 150}, 6, 0},
                        {"gray image", 8, {200, 40, 40}, 1, 0}};
  for (const Case& c : cases) {
    const Box box{5, 15, 5, 15};
    ZoningState state = Page({20, 20}, box);
    state.m_gray = ByteMap(state.ImageSize(), kPaper);  // No ramps anywhere.
    state.m_bitsPerPixel = c.bitsPerPixel;
    for (ByteMap& plane : state.m_planes) plane = ByteMap(state.ImageSize(), 200);
    for (int k = 0; k < c.pixels; ++k) {
      for (int channel = 0; channel < 3; ++channel) {
        state.m_planes[channel].At(5 + k, 8) = c.colour[channel];
      }
    }
    ASSERT_EQ(RefineLevelBlobsByHistogram(state), ZS_OK) << c.name;
    EXPECT_EQ(CountForegroundInRect(state.m_labelMap, box), c.handedBack) << c.name;
    EXPECT_EQ(state.m_blobs[0].m_box, box) << c.name;  // The outline is not changed.
  }
}

TEST(LevelRefinement, AnOutlineThatCrossesNoRowFails) {
  ZoningState state = Page({10, 8}, {2, 6, 2, 5});
  state.m_blobs[0].m_outline = {{2, 3}, {6, 3}, {2, 3}};
  EXPECT_EQ(RefineLevelBlobsByHistogram(state), ZS_FAILED);
}

// A row of gray (200, 200, 200) across a blob of (200, 100, 200): red's window holds 200, green's
// does not, so each of the row's ten pixels in the blob is handed back.
TEST(LevelRefinement, AGrayRowIsHeldAgainstEveryChannelsWindow) {
  const Box box{5, 15, 5, 15};
  ZoningState state = Page({20, 20}, box);
  state.m_gray = ByteMap(state.ImageSize(), kPaper);
  state.m_bitsPerPixel = 24;
  const std::array<std::uint8_t, 3> blobColour{200, 100, 200};
  for (int channel = 0; channel < 3; ++channel) {
    state.m_planes[channel] = ByteMap(state.ImageSize(), blobColour[channel]);
    for (int x = 0; x < 20; ++x) state.m_planes[channel].At(x, 8) = 200;
  }
  ASSERT_EQ(RefineLevelBlobsByHistogram(state), ZS_OK);
  EXPECT_EQ(CountForegroundInRect(state.m_labelMap, box), 10);
}

}  // namespace
}  // namespace vesparol::zoning
