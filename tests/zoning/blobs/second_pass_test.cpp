#include "zoning/blobs/second_pass.h"

#include <gtest/gtest.h>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/outline.h"
#include "zoning/blobs/cell_shapes.h"
#include "zoning/core/cell_grid.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {
namespace {

// At 75 dpi cells are 5 pixels wide, and an inch holds 5625 pixels.
constexpr Resolution kDpi{75, 75};

ZoningState StateWithContent(Size image, const Box& content) {
  ZoningState state;
  state.m_resolution = kDpi;
  state.m_gray = ByteMap(image);
  state.m_levelCount = kLevelCount;
  state.m_levelMap = ByteMap(image);  // All of the lightest band.
  state.m_grid = GridFor(image, kDpi);
  state.m_labelMap = LabelMap(image);
  for (int y = content.y0; y < content.y1; ++y) {
    for (int x = content.x0; x < content.x1; ++x) state.m_labelMap.At(x, y) = kLabelForeground;
  }
  return state;
}

BlobRecord PageBlob(Size image) {
  BlobRecord page;
  page.m_outline = BoxOutline(image.Bounds());
  page.m_box = image.Bounds();
  page.m_area = image.Bounds().Area();
  page.m_isLevelBlob = true;
  page.m_isPhotoBlob = true;
  page.m_level = 0;
  return page;
}

// The cells inside a solid block are linked on all four sides. Its grid cells reach from node
// 40 to the cell of node 95, whose right and lower segments run out of the block, so the cell
// shape is the block itself.
TEST(SecondPass, ASolidBlockBecomesAPhotoBlob) {
  constexpr Size image{150, 150};
  constexpr Box block{40, 100, 40, 100};
  ZoningState state = StateWithContent(image, block);
  state.m_blobs.push_back(PageBlob(image));
  CellPassMaps maps(state.m_grid, image);
  ASSERT_EQ(RunSecondPass(state, maps, 1), ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 2u);
  const BlobRecord& photo = state.m_blobs[1];
  EXPECT_TRUE(photo.m_isPhotoBlob);
  EXPECT_FALSE(photo.m_isLevelBlob);
  EXPECT_EQ(photo.m_level, kNoLevel);
  EXPECT_EQ(photo.m_box, block);
  EXPECT_EQ(photo.m_area, block.Area());
  EXPECT_EQ(std::ssize(photo.m_outline), kRectangleVertexCount);
  EXPECT_TRUE(photo.m_runs.IsEmpty());
  EXPECT_FALSE(photo.m_isContainer);  // Nothing unclaimed is left under it.
  EXPECT_EQ(CountForeground(state.m_labelMap), 0);
}

// A solid block with a frame two pixels wide attached to its corner. The block seeds; its shape
// grows along the frame but not into the three bars of 50 pixels that stand free inside it, so
// the bars stay unclaimed under the blob's outline: 150 pixels, above 0.025 square inch (140.6),
// all of it on the lightest level, whose code 0 the page blob picks. The blob is a container.
TEST(SecondPass, AFrameAroundUnclaimedContentIsAContainer) {
  constexpr Size image{150, 150};
  ZoningState state = StateWithContent(image, {20, 40, 20, 40});
  constexpr Box kFrame{38, 100, 38, 100};
  for (int y = kFrame.y0; y < kFrame.y1; ++y) {
    for (int x = kFrame.x0; x < kFrame.x1; ++x) {
      const bool side = x < kFrame.x0 + 2 || x >= kFrame.x1 - 2;
      if (side || y < kFrame.y0 + 2 || y >= kFrame.y1 - 2) {
        state.m_labelMap.At(x, y) = kLabelForeground;
      }
    }
  }
  for (const int y : {55, 65, 75}) {
    for (int x = 45; x < 95; ++x) state.m_labelMap.At(x, y) = kLabelForeground;
  }
  state.m_blobs.push_back(PageBlob(image));
  CellPassMaps maps(state.m_grid, image);
  ASSERT_EQ(RunSecondPass(state, maps, 1), ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 2u);
  const BlobRecord& framed = state.m_blobs[1];
  EXPECT_TRUE(framed.m_isPhotoBlob);
  EXPECT_EQ(framed.m_box, (Box{20, 100, 20, 100}));
  EXPECT_TRUE(framed.m_isContainer);
  EXPECT_EQ(CountForeground(state.m_labelMap), 150);
}

// A bar ten pixels high, on the grid rows 40 and 45: its cells link left and right and either
// down or up, three sides, but never all four. Such content becomes a blob only below a square
// inch of box. A bar of one cell row links on two sides and seeds nothing.
struct BarCase {
  int length;
  int height;
  bool blob;
};

TEST(SecondPass, LooseContentBecomesABlobOnlyWhenSmall) {
  const BarCase cases[] = {
      {560, 10, true},   // 5600 pixels.
      {570, 10, false},  // 5700 pixels.
      {100, 5, false},
  };
  constexpr Size image{600, 60};
  for (const BarCase& c : cases) {
    const Box bar{15, 15 + c.length, 40, 40 + c.height};
    ZoningState state = StateWithContent(image, bar);
    CellPassMaps maps(state.m_grid, image);
    ASSERT_EQ(RunSecondPass(state, maps, 0), ZS_OK);
    if (!c.blob) {
      EXPECT_TRUE(state.m_blobs.empty()) << c.length;
      EXPECT_EQ(CountForeground(state.m_labelMap), bar.Area()) << c.length;
      continue;
    }
    ASSERT_EQ(state.m_blobs.size(), 1u) << c.length;
    const BlobRecord& blob = state.m_blobs[0];
    EXPECT_FALSE(blob.m_isPhotoBlob);
    EXPECT_EQ(blob.m_box, bar);
    EXPECT_EQ(blob.m_area, bar.Area());
    EXPECT_EQ(CountForeground(state.m_labelMap), 0);
  }
}

// Each of two blocks apart from each other becomes a blob of its own, in raster order of seeds.
TEST(SecondPass, SeparateBlocksMakeSeparateBlobs) {
  constexpr Size image{200, 150};
  ZoningState state = StateWithContent(image, {20, 60, 20, 60});
  for (int y = 80; y < 120; ++y) {
    for (int x = 120; x < 160; ++x) state.m_labelMap.At(x, y) = kLabelForeground;
  }
  CellPassMaps maps(state.m_grid, image);
  ASSERT_EQ(RunSecondPass(state, maps, 0), ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 2u);
  EXPECT_EQ(state.m_blobs[0].m_box, (Box{20, 60, 20, 60}));
  EXPECT_EQ(state.m_blobs[1].m_box, (Box{120, 160, 80, 120}));
}

}  // namespace
}  // namespace vesparol::zoning
