#include "zoning/regions/photo_merge.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

// At 75 dpi the touch margin is 2 pixels and a small blob is under 6 pixels each way; 0.1 square
// inch is 562.5 pixels.
constexpr int kDpi = 75;
constexpr Size kImage{300, 300};
constexpr Box kPage{0, 300, 0, 300};

enum Kind { kText, kPhoto, kLevel };

BlobRecord Blob(const Box& box, Kind kind, int level = kNoLevel) {
  BlobRecord blob;
  blob.ReplaceShape(test::BoxShape(box));
  blob.m_isPhotoBlob = kind != kText;
  blob.m_isLevelBlob = kind == kLevel;
  blob.m_level = level;
  return blob;
}

// A photo piece shaped like a U: 60 pixels square with a notch 20 wide and 40 deep open at the
// top, 2800 pixels.
BlobRecord UPhoto() {
  BlobRecord blob;
  blob.ReplaceShape(*ShapeFromOutline({{40, 40},
                                       {60, 40},
                                       {60, 80},
                                       {80, 80},
                                       {80, 40},
                                       {100, 40},
                                       {100, 100},
                                       {40, 100},
                                       {40, 40}},
                                      kImage));
  blob.m_isPhotoBlob = true;
  return blob;
}

ZoningState StateWith(std::vector<BlobRecord> blobs, int levelBlobCount) {
  ZoningState state;
  state.m_gray = ByteMap(kImage);
  state.m_resolution = {kDpi, kDpi};
  state.m_blobs = std::move(blobs);
  state.m_levelBlobCount = levelBlobCount;
  return state;
}

std::vector<Box> BoxesOf(const ZoningState& state) {
  std::vector<Box> boxes;
  for (const BlobRecord& blob : state.m_blobs) boxes.push_back(blob.m_box);
  return boxes;
}

TEST(MergePhotoBlobs, ALevelBlobTakesAPhotoAcrossItsEdgeAndWhatThePhotoCovers) {
  // The photo overlaps the panel by 30 by 80 pixels; both lie on the page.
  ZoningState state =
      StateWith({Blob(kPage, kLevel, 3), Blob({50, 150, 50, 150}, kLevel, 8),
                 Blob({120, 200, 60, 140}, kPhoto), Blob({170, 180, 100, 110}, kText)},
                2);
  ASSERT_EQ(MergePhotoBlobs(state), ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 2u);
  EXPECT_EQ(state.m_levelBlobCount, 2);
  const BlobRecord& merged = state.m_blobs[1];
  EXPECT_EQ(merged.m_box, (Box{50, 200, 50, 150}));
  EXPECT_EQ(merged.m_area, 10000 + 6400 - 2400);
  EXPECT_EQ(merged.m_outline.size(), 9u);
  EXPECT_FALSE(merged.m_isLevelBlob);
  EXPECT_TRUE(merged.m_isPhotoBlob);
  EXPECT_TRUE(merged.m_isContainer);
  EXPECT_EQ(merged.m_level, 3);  // The page's, as the container's.
}

TEST(MergePhotoBlobs, PhotosInsideALevelBlobOrInAnotherContainerStayApart) {
  struct Case {
    const char* what;
    std::vector<BlobRecord> blobs;
    int levelBlobCount;
  };
  const std::vector<Case> cases = {
      {"the photo lies wholly on the panel",
       {Blob(kPage, kLevel, 0), Blob({50, 150, 50, 150}, kLevel, 8),
        Blob({60, 100, 60, 100}, kPhoto)},
       2},
      // Panel A overlaps panel B, and the photo lies inside B but shares 19 by 19 pixels with A.
      {"the photo lies in another container",
       {Blob(kPage, kLevel, 0), Blob({20, 120, 20, 120}, kLevel, 8),
        Blob({100, 280, 100, 280}, kLevel, 7), Blob({101, 130, 101, 130}, kPhoto)},
       3},
      {"the level blob is its own container",
       {Blob({0, 150, 0, 300}, kLevel, 0), Blob({120, 200, 50, 100}, kPhoto)},
       1},
  };
  for (const Case& c : cases) {
    ZoningState state = StateWith(c.blobs, c.levelBlobCount);
    ASSERT_EQ(MergePhotoBlobs(state), ZS_OK) << c.what;
    ASSERT_EQ(state.m_blobs.size(), c.blobs.size()) << c.what;
    EXPECT_EQ(state.m_levelBlobCount, c.levelBlobCount) << c.what;
    for (std::size_t k = 0; k < c.blobs.size(); ++k) {
      EXPECT_EQ(state.m_blobs[k].m_area, c.blobs[k].m_area) << c.what << ", blob " << k;
      EXPECT_EQ(state.m_blobs[k].m_isLevelBlob, c.blobs[k].m_isLevelBlob) << c.what;
    }
  }
}

TEST(MergePhotoBlobs, APhotoTakesSpecksAndWhatLiesInItsSilhouetteButKeepsItsOwnShape) {
  const Box notchText{61, 70, 50, 60};      // In the notch, a pixel from its left side.
  const Box rightSpeck{101, 103, 70, 72};   // A pixel right of the U.
  const Box cornerSpeck{38, 40, 38, 40};    // Meets the U's top-left pixel at a corner.
  const Box cornerPhoto{100, 110, 38, 40};  // Meets its top-right pixel at a corner.
  const Box rectangle{150, 200, 150, 200};
  const Box rectangleSpeck{201, 203, 160, 162};
  ZoningState state = StateWith(
      {UPhoto(), Blob(notchText, kText), Blob(rightSpeck, kText), Blob(cornerSpeck, kText),
       Blob(cornerPhoto, kPhoto), Blob(rectangle, kPhoto), Blob(rectangleSpeck, kText)},
      0);
  ASSERT_EQ(MergePhotoBlobs(state), ZS_OK);
  // The notch text and the right speck join, each bridged by its one-pixel gap; the corner speck
  // vanishes into the photo; the corner photo is a region of its own and stays; the rectangle
  // takes nothing.
  EXPECT_EQ(BoxesOf(state),
            (std::vector<Box>{{40, 103, 40, 100}, cornerPhoto, rectangle, rectangleSpeck}));
  EXPECT_EQ(state.m_blobs[0].m_area, 2800 + (10 + 90) + (2 + 4));
  EXPECT_TRUE(state.m_blobs[0].m_isPhotoBlob);
}

TEST(MergePhotoBlobs, RemovingAFormerLevelBlobLowersTheLevelBlobCount) {
  // Blob 1 heads the list as a level blob that became a photo container; it is a speck by the U.
  BlobRecord container = Blob({101, 103, 70, 72}, kPhoto);
  container.m_isContainer = true;
  ZoningState state = StateWith({Blob(kPage, kLevel, 0), container, UPhoto()}, 2);
  ASSERT_EQ(MergePhotoBlobs(state), ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 2u);
  EXPECT_EQ(state.m_levelBlobCount, 1);
  EXPECT_EQ(state.m_blobs[1].m_area, 2800 + 2 + 4);
}

}  // namespace
}  // namespace vesparol::zoning
