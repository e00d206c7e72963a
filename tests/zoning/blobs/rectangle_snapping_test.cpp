#include "zoning/blobs/rectangle_snapping.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/scan_conversion.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {
namespace {

constexpr Resolution kDpi{75, 75};
constexpr Size kImage{200, 200};

ZoningState EmptyState() {
  ZoningState state;
  state.m_resolution = kDpi;
  state.m_gray = ByteMap(kImage);
  state.m_levelCount = kLevelCount;
  state.m_labelMap = LabelMap(kImage, kLabelForeground);
  return state;
}

BlobRecord BoxBlob(const Box& box, std::int64_t area) {
  BlobRecord blob;
  blob.m_outline = BoxOutline(box);
  blob.m_box = box;
  blob.m_area = area;
  return blob;
}

BlobRecord LevelBlob(const Box& box, int level) {
  BlobRecord blob = BoxBlob(box, box.Area());
  blob.m_isLevelBlob = true;
  blob.m_isPhotoBlob = true;
  blob.m_level = level;
  return blob;
}

BlobRecord PhotoBlob(const Box& box) {
  BlobRecord blob = BoxBlob(box, box.Area());
  blob.m_isPhotoBlob = true;
  return blob;
}

// A square of 40 pixels passes the rectangle test; it must fill nine tenths of its rectangle,
// which the area, 1440 of 1600 pixels, just does.
TEST(RectangleSnapping, ALevelBlobThatFillsItsRectangleIsSnapped) {
  constexpr Box square{20, 60, 30, 70};
  ZoningState state = EmptyState();
  for (const std::int64_t area : {1440, 1424}) {
    BlobRecord blob = LevelBlob(square, 2);
    blob.m_area = area;
    blob.m_parent = 7;
    state.m_blobs.push_back(blob);
  }
  // An L is no rectangle.
  BlobRecord ell;
  ell.m_outline = {{100, 100}, {160, 100}, {160, 120}, {120, 120},
                   {120, 160}, {100, 160}, {100, 100}};
  ell.ComputeBounds();
  ell.m_area = 2000;
  ell.m_isLevelBlob = true;
  state.m_blobs.push_back(ell);

  ASSERT_EQ(SnapLevelBlobsToRectangles(state, 3), ZS_OK);
  const BlobRecord& snapped = state.m_blobs[0];
  EXPECT_TRUE(snapped.m_skewValid);
  EXPECT_EQ(snapped.m_skew, 0);
  EXPECT_EQ(snapped.m_box, square);
  EXPECT_EQ(snapped.m_area, 1440);  // Kept, not measured again.
  EXPECT_TRUE(snapped.m_isLevelBlob);
  EXPECT_EQ(snapped.m_level, 2);
  EXPECT_EQ(snapped.m_parent, 0);  // The temporary region's.
  const BlobRecord& kept = state.m_blobs[1];
  EXPECT_FALSE(kept.m_skewValid);
  EXPECT_EQ(kept.m_parent, 7);
  EXPECT_FALSE(state.m_blobs[2].m_skewValid);
  EXPECT_EQ(state.m_blobs[2].m_outline, ell.m_outline);
  // Every level blob leaves with its runs.
  for (const BlobRecord& blob : state.m_blobs) {
    EXPECT_EQ(blob.m_runs, ScanConvertPolygon(blob.m_outline, kImage.height));
  }
}

TEST(RectangleSnapping, AnOutlineThatCrossesNoRowFails) {
  ZoningState state = EmptyState();
  BlobRecord flat;
  flat.m_outline = {{10, 10}, {50, 10}, {10, 10}};
  flat.ComputeBounds();
  flat.m_isLevelBlob = true;
  state.m_blobs.push_back(flat);
  EXPECT_EQ(SnapLevelBlobsToRectangles(state, 1), ZS_FAILED);
}

// The page, a level blob and a text blob inside the photo, and a text blob outside it.
constexpr Box kPhoto{40, 120, 40, 120};
constexpr Box kOutside{150, 160, 150, 160};

ZoningState PageWithPhoto(bool container) {
  ZoningState state = EmptyState();
  state.m_blobs.push_back(LevelBlob(kImage.Bounds(), 0));
  state.m_blobs.push_back(LevelBlob({60, 80, 60, 80}, 3));
  BlobRecord photo = PhotoBlob(kPhoto);
  photo.m_isContainer = container;
  state.m_blobs.push_back(photo);
  state.m_blobs.push_back(BoxBlob({90, 100, 90, 100}, 100));
  state.m_blobs.push_back(BoxBlob(kOutside, 100));
  return state;
}

TEST(RectangleSnapping, ASnappedPhotoTakesInTheBlobsInsideIt) {
  ZoningState state = PageWithPhoto(false);
  const PhotoSnapping result = SnapPhotoBlobsToRectangles(state, 2);
  ASSERT_EQ(result.status, ZS_OK);
  EXPECT_EQ(result.levelBlobCount, 1);
  ASSERT_EQ(state.m_blobs.size(), 3u);
  EXPECT_EQ(state.m_blobs[0].m_box, kImage.Bounds());
  EXPECT_EQ(state.m_blobs[1].m_box, kPhoto);
  EXPECT_TRUE(state.m_blobs[1].m_skewValid);
  EXPECT_TRUE(state.m_blobs[1].m_isPhotoBlob);
  EXPECT_EQ(state.m_blobs[2].m_box, kOutside);
  // The rectangle's content goes with it.
  EXPECT_EQ(CountForegroundInRect(state.m_labelMap, kPhoto), 0);
  EXPECT_EQ(CountForeground(state.m_labelMap), kImage.Bounds().Area() - kPhoto.Area());
}

TEST(RectangleSnapping, AContainerPhotoTakesInNothing) {
  ZoningState state = PageWithPhoto(true);
  const PhotoSnapping result = SnapPhotoBlobsToRectangles(state, 2);
  ASSERT_EQ(result.status, ZS_OK);
  EXPECT_EQ(result.levelBlobCount, 2);
  ASSERT_EQ(state.m_blobs.size(), 5u);
  EXPECT_TRUE(state.m_blobs[2].m_skewValid);
  EXPECT_EQ(CountForeground(state.m_labelMap), kImage.Bounds().Area());
}

// The rectangle would reach into another photo blob without holding it.
TEST(RectangleSnapping, APhotoThatWouldCutIntoAnotherKeepsItsOutline) {
  ZoningState state = PageWithPhoto(false);
  state.m_blobs.push_back(PhotoBlob({110, 140, 50, 70}));
  const PhotoSnapping result = SnapPhotoBlobsToRectangles(state, 2);
  ASSERT_EQ(result.status, ZS_OK);
  EXPECT_EQ(result.levelBlobCount, 2);
  ASSERT_EQ(state.m_blobs.size(), 6u);
  EXPECT_FALSE(state.m_blobs[2].m_skewValid);
  EXPECT_FALSE(state.m_blobs[5].m_skewValid);
  EXPECT_EQ(CountForeground(state.m_labelMap), kImage.Bounds().Area());
}

// A photo that does not snap still looks at its neighbours, and builds the runs of those whose
// boxes meet its own. A snapped container photo has lost its runs and kept its old area; the L
// inside it, no rectangle, builds them again, so the later refresh of missing runs and their
// areas passes the container by.
TEST(RectangleSnapping, APhotoThatDoesNotSnapStillBuildsItsNeighboursRuns) {
  ZoningState state = EmptyState();
  state.m_blobs.push_back(LevelBlob(kImage.Bounds(), 0));
  BlobRecord container = BoxBlob(kPhoto, 5000);
  container.m_isPhotoBlob = true;
  container.m_isContainer = true;
  state.m_blobs.push_back(container);
  BlobRecord ell;
  ell.m_outline = {{60, 60}, {100, 60}, {100, 70}, {70, 70}, {70, 100}, {60, 100}, {60, 60}};
  ell.ComputeBounds();
  ell.m_area = 700;
  ell.m_isPhotoBlob = true;
  state.m_blobs.push_back(ell);
  ASSERT_EQ(SnapPhotoBlobsToRectangles(state, 1).status, ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 3u);
  const BlobRecord& snapped = state.m_blobs[1];
  EXPECT_TRUE(snapped.m_skewValid);
  EXPECT_EQ(snapped.m_area, 5000);
  EXPECT_EQ(snapped.m_runs, ScanConvertPolygon(snapped.m_outline, kImage.height));
  EXPECT_FALSE(state.m_blobs[2].m_skewValid);
  EXPECT_EQ(state.m_blobs[2].m_outline, ell.m_outline);
}

// A photo's parent is blob 0 unless something set it. A level blob smaller than the image must
// hold the photo's outline.
struct ParentCase {
  Box levelBlob;
  Box photo;
  bool snapped;
};

TEST(RectangleSnapping, APhotoLeavingASmallerLevelBlobIsNotSnapped) {
  const ParentCase cases[] = {
      {{0, 200, 0, 100}, {40, 120, 10, 90}, true},
      {{0, 200, 0, 100}, {40, 120, 60, 140}, false},
      {{0, 200, 0, 200}, {40, 120, 60, 140}, true},
  };
  for (const ParentCase& c : cases) {
    ZoningState state = EmptyState();
    state.m_blobs.push_back(LevelBlob(c.levelBlob, 0));
    BlobRecord photo = PhotoBlob(c.photo);
    photo.m_isContainer = true;
    state.m_blobs.push_back(photo);
    ASSERT_EQ(SnapPhotoBlobsToRectangles(state, 1).status, ZS_OK);
    EXPECT_EQ(state.m_blobs[1].m_skewValid, c.snapped) << c.photo.y0;
  }
}

// A tenth of the rectangle is enough for a photo.
TEST(RectangleSnapping, APhotoNeedsATenthOfItsRectangle) {
  for (const std::int64_t area : {640, 639}) {
    ZoningState state = EmptyState();
    state.m_blobs.push_back(LevelBlob(kImage.Bounds(), 0));
    BlobRecord photo = BoxBlob(kPhoto, area);
    photo.m_isPhotoBlob = true;
    photo.m_isContainer = true;
    state.m_blobs.push_back(photo);
    ASSERT_EQ(SnapPhotoBlobsToRectangles(state, 1).status, ZS_OK);
    EXPECT_EQ(state.m_blobs[1].m_skewValid, area == 640) << area;
  }
}

}  // namespace
}  // namespace vesparol::zoning
