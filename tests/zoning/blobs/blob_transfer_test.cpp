/*
 * Checks the copying of a blob's kind and shape into a region and back. A blob filled with known
 * values goes through CopyBlobToRegion, CopyRegionToBlob or both and is then compared field by
 * field. The way back writes into an existing blob, so the tests also pin down which of its old
 * values outlive the copy.
 */
#include "zoning/blobs/blob_transfer.h"

#include <gtest/gtest.h>

#include "regiontoolkit/outline.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

// The box covers columns 2 to 8 and rows 3 to 6, as its ends are exclusive, which gives the area
// of 7 x 4 = 28. One row of runs is enough, since the tests only ask whether runs remain.
BlobRecord Blob(bool level, bool photo) {
  BlobRecord blob;
  blob.m_box = {2, 9, 3, 7};
  blob.m_outline = BoxOutline(blob.m_box);
  blob.m_area = 28;
  blob.m_runs = test::DrawRuns({"#######"}, {2, 3});
  blob.m_isLevelBlob = level;
  blob.m_isPhotoBlob = photo;
  blob.m_level = 4;
  blob.m_isContainer = true;
  blob.m_parent = 3;
  return blob;
}

struct KindCase {
  bool level;
  bool photo;
  RegionClass type;
  bool levelBack;
  bool photoBack;
};

TEST(BlobTransfer, TheKindSurvivesTheRoundTrip) {
  // The level flag wins over the photo flag: {true, false} becomes BACKGROUND and comes back with
  // both flags set, so that pair does not return as it was.
  const KindCase cases[] = {
      {true, true, RegionClass::BACKGROUND, true, true},
      {true, false, RegionClass::BACKGROUND, true, true},
      {false, true, RegionClass::PHOTO, false, true},
      {false, false, RegionClass::TEXT, false, false},
  };
  for (const KindCase& c : cases) {
    BlobRecord blob = Blob(c.level, c.photo);
    const RegionRecord region = CopyBlobToRegion(blob);
    EXPECT_EQ(region.m_type, c.type);
    CopyRegionToBlob(region, blob);
    EXPECT_EQ(blob.m_isLevelBlob, c.levelBack);
    EXPECT_EQ(blob.m_isPhotoBlob, c.photoBack);
  }
}

TEST(BlobTransfer, TheRegionGetsTheShapeWithoutRuns) {
  const BlobRecord blob = Blob(false, true);
  const RegionRecord region = CopyBlobToRegion(blob);
  EXPECT_EQ(region.m_outline, blob.m_outline);
  EXPECT_EQ(region.m_box, blob.m_box);
  EXPECT_EQ(region.m_area, 28);
  EXPECT_TRUE(region.m_runs.IsEmpty());
  EXPECT_EQ(region.m_skew, 0);
  EXPECT_EQ(region.m_parent, 0);
}

// A snapped blob keeps its level and container flag, and its old runs go.
TEST(BlobTransfer, TheBlobTakesShapeSkewAndParent) {
  BlobRecord blob = Blob(false, true);
  RegionRecord region;
  // The corners span 0 to 20 across and 1 to 12 down, which gives the box expected below.
  region.m_outline = Quadrilateral({1, 1}, {20, 2}, {19, 12}, {0, 11});
  region.ComputeBounds();
  region.m_area = 190;
  region.m_type = RegionClass::PHOTO;
  region.m_parent = 5;
  region.m_skew = 0.05;
  CopyRegionToBlob(region, blob);
  EXPECT_EQ(blob.m_outline, region.m_outline);
  EXPECT_EQ(blob.m_box, (Box{0, 20, 1, 12}));
  EXPECT_EQ(blob.m_area, 190);
  EXPECT_TRUE(blob.m_runs.IsEmpty());
  EXPECT_EQ(blob.m_skew, 0.05);
  EXPECT_TRUE(blob.m_skewValid);
  EXPECT_EQ(blob.m_parent, 5);
  EXPECT_EQ(blob.m_level, 4);
  EXPECT_TRUE(blob.m_isContainer);
}

TEST(BlobTransfer, AnUprightRegionStillMakesTheSkewKnown) {
  BlobRecord blob = Blob(true, true);
  CopyRegionToBlob(CopyBlobToRegion(blob), blob);
  EXPECT_EQ(blob.m_skew, 0);
  EXPECT_TRUE(blob.m_skewValid);
  EXPECT_EQ(blob.m_parent, 0);  // The region's, which the copy never set.
}

}  // namespace
}  // namespace vesparol::zoning
