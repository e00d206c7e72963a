#include "zoning/regions/group_features.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "regiontoolkit/outline.h"
#include "support/drawn_map.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

constexpr Label kDarkCode = 255;

int AddBlob(ZoningState& state, const Box& box, bool photo = false) {
  BlobRecord blob;
  blob.ReplaceShape(test::BoxShape(box));
  blob.m_outline = BoxOutline(box);
  blob.m_isPhotoBlob = photo;
  state.m_blobs.push_back(blob);
  return static_cast<int>(state.m_blobs.size()) - 1;
}

// Dark pixels differ from the page's level code, so they are ink.
void Ink(ZoningState& state, const Box& box) {
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) state.m_levelMap.At(x, y) = kDarkCode;
  }
}

// Every fifth pixel of the row, shifted by one on each row: a tenth to a fifth of ink that leaves
// every column with the same count over five rows.
void InkEveryFifth(ZoningState& state, int y, Range columns) {
  for (int x = columns.start; x < columns.end; ++x) {
    if ((x + y) % 5 == 0) state.m_levelMap.At(x, y) = kDarkCode;
  }
}

// Three lines six rows thick, five rows apart, across a blob at (10, 10).
int AddThreeLines(ZoningState& state, int width, bool inkedGaps) {
  const Box box{10, 10 + width, 10, 38};
  for (int line = 0; line < 3; ++line) Ink(state, {box.x0, box.x1, 10 + 11 * line, 16 + 11 * line});
  if (inkedGaps) {
    for (int y : {16, 17, 18, 19, 20, 27, 28, 29, 30, 31}) InkEveryFifth(state, y, box.Columns());
  }
  return AddBlob(state, box);
}

// Lines 6 rows thick and 10 apart, with 5 clear rows above and below: far enough apart for the
// smoothing to widen each alike.
TEST(GroupFeatures, TextLinesAreRowBandsOfEqualHeightAndPitch) {
  ZoningState state = PageUnderOneLevelBlob({120, 70});
  for (int line = 0; line < 3; ++line) Ink(state, {10, 70, 15 + 16 * line, 21 + 16 * line});
  const int blob = AddBlob(state, {10, 70, 10, 58});
  const BlobGroupFeatures features = MeasureBlobGroupFeatures(state)[blob];
  EXPECT_TRUE(features.m_inGrouping);
  ASSERT_EQ(features.RowBandCount(), 3);
  EXPECT_EQ(features.m_maxRowBandHeight, features.m_minRowBandHeight);
  EXPECT_EQ(features.m_maxRowBandStep, 16);
  EXPECT_EQ(features.m_minRowBandStep, 16);
  EXPECT_EQ(features.m_meanRowBandPitch, 16.0);
  EXPECT_EQ(features.m_skewedTop, 10.0);
  EXPECT_EQ(features.m_skewedHeight, 48);
  EXPECT_EQ(features.m_skewedLeft, 10.0);
  EXPECT_EQ(features.m_skewedWidth, 60);
  EXPECT_EQ(features.ColumnBandCount(), 1);
  EXPECT_EQ(features.m_minColumnBandStep, 0);
  EXPECT_EQ(features.m_maxColumnBandStep, 0);
  EXPECT_EQ(features.m_meanColumnBandPitch, 0.0);
  // The pixel centres of the box average to its middle.
  EXPECT_EQ(features.m_centroidX, 40.0);
  EXPECT_EQ(features.m_centroidY, 34.0);
}

// The profiles run along the blob's skew. At a slope of 0.1 the corners of a box 20 wide and 10
// high at (10, 10) lie across the lines at y - 0.1 x = 9, 7, 17 and 19, and along them at
// x + 0.1 y = 11, 31, 32 and 12: 12 row bins from 7, 21 column bins from 11. Row line 0 meets
// column c at row trunc(7 - 10 + 0.5 + 10.5 * 0.1 + 0.1 c), -1 up to c = 4 and 0 after, so ink
// reaches bins 0 to 10. Column line 0 meets row r at column trunc(11 - 10 + 0.5 - 10.5 * 0.1 -
// 0.1 r), which rounds toward zero to 0 on every row, so ink reaches bins 0 to 19 only.
TEST(GroupFeatures, ASkewedBlobIsMeasuredAlongItsSkew) {
  ZoningState state = PageUnderOneLevelBlob({60, 40});
  const Box box{10, 30, 10, 20};
  Ink(state, box);
  const int blob = AddBlob(state, box);
  state.m_blobs[blob].m_skew = std::atan(0.1);
  const BlobGroupFeatures features = MeasureBlobGroupFeatures(state)[blob];
  EXPECT_TRUE(features.m_inGrouping);
  EXPECT_NEAR(features.m_skewedTop, 7.0, 1e-9);
  EXPECT_EQ(features.m_skewedHeight, 12);
  EXPECT_NEAR(features.m_skewedLeft, 11.0, 1e-9);
  EXPECT_EQ(features.m_skewedWidth, 21);
  EXPECT_EQ(features.m_rowBands, (std::vector<Range>{{0, 11}}));
  EXPECT_EQ(features.m_columnBands, (std::vector<Range>{{0, 20}}));
}

struct MergeCase {
  const char* name;
  int width;
  bool inkedGaps;
  int rowBands;
};

// Lines joined by ink of a fifth are one bold block, when the blob is at most an inch each way.
TEST(GroupFeatures, BandsJoinedByInkMergeInASmallBlob) {
  const MergeCase cases[] = {
      {"inked gaps, 0.8 inch", 60, true, 1},
      {"inked gaps, 1.1 inches", 83, true, 3},
      {"clear gaps, 0.8 inch", 60, false, 3},
  };
  for (const MergeCase& c : cases) {
    ZoningState state = PageUnderOneLevelBlob({120, 60});
    const int blob = AddThreeLines(state, c.width, c.inkedGaps);
    const BlobGroupFeatures features = MeasureBlobGroupFeatures(state)[blob];
    EXPECT_EQ(features.RowBandCount(), c.rowBands) << c.name;
    if (c.rowBands == 1) {
      EXPECT_EQ(features.m_rowBands[0].end - features.m_rowBands[0].start,
                features.m_maxRowBandHeight)
          << c.name;
    }
  }
}

// A bar 10 rows thick and 60 long, half inked but for a few solid rows. At 75 dpi the gap is 4
// pixels, so 3 solid rows make a rule.
TEST(GroupFeatures, ASolidBarIsNoText) {
  for (const int solidRows : {3, 2}) {
    ZoningState state = PageUnderOneLevelBlob({100, 40});
    const Box box{10, 70, 10, 20};
    for (int y = box.y0; y < box.y1; ++y) {
      for (int x = box.x0; x < box.x1; ++x) {
        if (y >= 14 && y < 14 + solidRows) {
          state.m_levelMap.At(x, y) = kDarkCode;
        } else if ((x + y) % 2 == 0) {
          state.m_levelMap.At(x, y) = kDarkCode;
        }
      }
    }
    const int blob = AddBlob(state, box);
    const BlobGroupFeatures features = MeasureBlobGroupFeatures(state)[blob];
    ASSERT_EQ(features.RowBandCount(), 1) << solidRows;
    ASSERT_EQ(features.ColumnBandCount(), 1) << solidRows;
    EXPECT_EQ(features.m_inGrouping, solidRows == 2) << solidRows;
  }
}

struct PhotoCase {
  const char* name;
  Box box;
  std::int64_t area;
  bool candidate;
};

// One line of print four rows thick across a photo blob: one row band, no column band (a
// column holds less than a tenth of ink). S is 5625 pixels at 75 dpi, two thirds of an inch 50.
TEST(GroupFeatures, SmallPhotosWithOneBandMayBeText) {
  const PhotoCase cases[] = {
      {"a square inch", {10, 110, 10, 55}, 5625, true},
      {"a pixel more", {10, 110, 10, 55}, 5626, false},
      {"both sides too long", {10, 110, 10, 61}, 5600, false},
  };
  for (const PhotoCase& c : cases) {
    ZoningState state = PageUnderOneLevelBlob({130, 80});
    Ink(state, {c.box.x0, c.box.x1, 30, 34});
    const int blob = AddBlob(state, c.box, true);
    state.m_blobs[blob].m_area = c.area;
    const BlobGroupFeatures features = MeasureBlobGroupFeatures(state)[blob];
    EXPECT_EQ(features.m_inGrouping, c.candidate) << c.name;
    EXPECT_EQ(features.RowBandCount(), c.candidate ? 1 : 0) << c.name;
  }
}

// Four solid squares in a photo blob: two bands each way, a picture.
TEST(GroupFeatures, APhotoWithBandsBothWaysIsNoText) {
  ZoningState state = PageUnderOneLevelBlob({80, 80});
  for (const Box& square :
       {Box{10, 20, 10, 20}, Box{30, 40, 10, 20}, Box{10, 20, 30, 40}, Box{30, 40, 30, 40}}) {
    Ink(state, square);
  }
  const int blob = AddBlob(state, {10, 40, 10, 40}, true);
  EXPECT_FALSE(MeasureBlobGroupFeatures(state)[blob].m_inGrouping);
}

TEST(GroupFeatures, TextBlobsThatCannotBeMeasuredKeepTheDefaults) {
  ZoningState state = PageUnderOneLevelBlob({120, 60});
  const int orphan = AddThreeLines(state, 60, false);
  state.m_blobs[orphan].m_parent = kNone;
  // 59 pixels of a corner in 40 x 20: too sparse for text.
  Ink(state, {70, 110, 30, 31});
  Ink(state, {70, 71, 30, 50});
  const int sparse = AddBlob(state, {70, 110, 30, 50});
  const BlobFeatureList features = MeasureBlobGroupFeatures(state);
  EXPECT_TRUE(features[orphan].m_inGrouping);
  EXPECT_FALSE(features[sparse].m_inGrouping);
  for (const int blob : {orphan, sparse}) {
    EXPECT_EQ(features[blob].RowBandCount(), 0);
    EXPECT_EQ(features[blob].m_skewedHeight, 0);
    EXPECT_EQ(features[blob].m_centroidX, 0.0);
    EXPECT_EQ(features[blob].m_groupId, kNone);
  }
}

}  // namespace
}  // namespace vesparol::zoning
