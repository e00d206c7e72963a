#include "zoning/blobs/overlap_merge.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/tracing.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

// At 10 dpi a square inch is 100 pixels: a fringe has fewer than 10 pixels, or an area of less
// than a tenth of its half perimeter in tenths of an inch.
constexpr Size kImage{100, 100};

ZoningState Page() {
  ZoningState state;
  state.m_gray = ByteMap(kImage);
  state.m_resolution = {10, 10};
  return state;
}

// The region of the boxes painted together.
ShapeRecord Painted(std::initializer_list<Box> boxes) {
  LabelMap map(kImage);
  for (const Box& box : boxes) ReplaceValueInRect(map, box, kLabelBackground, kLabelForeground);
  return *TraceFirstRegion(map);
}

BlobRecord Level(ShapeRecord shape, int level = 3) {
  BlobRecord blob;
  blob.ReplaceShape(std::move(shape));
  blob.m_isLevelBlob = true;
  blob.m_level = level;
  return blob;
}

BlobRecord Content(ShapeRecord shape) {
  BlobRecord blob;
  blob.ReplaceShape(std::move(shape));
  blob.m_level = kNoLevel;
  blob.m_parent = kNone;
  return blob;
}

TEST(MergeOverlappingBlobs, ALevelBlobTakesInAStraddler) {
  ZoningState state = Page();
  state.m_blobs = {Level(test::BoxShape({0, 60, 0, 60})),
                   Content(test::BoxShape({50, 70, 30, 40}))};
  MergeOverlappingBlobs(state, 1);
  ASSERT_EQ(state.m_blobs.size(), 2u);
  const BlobRecord& level = state.m_blobs[0];
  EXPECT_EQ(level.m_box, (Box{0, 70, 0, 60}));
  EXPECT_EQ(level.m_area, 3600 + 100);
  EXPECT_EQ(level.m_runs.Row(35).front(), (Range{0, 70}));
  EXPECT_EQ(state.m_blobs[1].m_parent, 0);
  EXPECT_EQ(state.m_blobs[1].m_box, (Box{50, 70, 30, 40}));
}

TEST(MergeOverlappingBlobs, ContentInsideOrApartIsNoStraddler) {
  ZoningState state = Page();
  state.m_blobs = {Level(test::BoxShape({0, 60, 0, 60})), Content(test::BoxShape({10, 20, 10, 20})),
                   Content(test::BoxShape({70, 90, 70, 90}))};
  MergeOverlappingBlobs(state, 1);
  ASSERT_EQ(state.m_blobs.size(), 3u);
  EXPECT_EQ(state.m_blobs[0].m_area, 3600);
  EXPECT_EQ(state.m_blobs[1].m_parent, kNone);
  EXPECT_EQ(state.m_blobs[2].m_parent, kNone);
}

TEST(MergeOverlappingBlobs, AFramedBoxInsideThePageTakesNothing) {
  ZoningState state = Page();
  state.m_blobs = {Level(test::BoxShape({20, 60, 20, 60})),
                   Content(test::BoxShape({50, 70, 30, 40}))};
  MergeOverlappingBlobs(state, 1);
  ASSERT_EQ(state.m_blobs.size(), 2u);
  EXPECT_EQ(state.m_blobs[0].m_area, 1600);
  EXPECT_EQ(state.m_blobs[1].m_parent, kNone);
}

TEST(MergeOverlappingBlobs, SmallStraddlersLeaveTheList) {
  struct Case {
    const char* what;
    Box fringe;
    std::int64_t levelArea;
  };
  const Case cases[] = {
      {"at the image border, without being taken in", {56, 64, 0, 1}, 3600},
      {"inside the page, after being taken in", {56, 64, 10, 11}, 3604},
  };
  for (const Case& c : cases) {
    ZoningState state = Page();
    state.m_blobs = {Level(test::BoxShape({0, 60, 0, 60})), Content(test::BoxShape(c.fringe))};
    MergeOverlappingBlobs(state, 1);
    ASSERT_EQ(state.m_blobs.size(), 1u) << c.what;
    EXPECT_EQ(state.m_blobs[0].m_area, c.levelArea) << c.what;
  }
}

TEST(MergeOverlappingBlobs, AMemberMeetingTheLevelBlobAtACornerDoesNotReplaceIt) {
  // The level blob's first row starts at column 10; the member above ends its last row at column
  // 10, so the two meet only at the corner (10, 20), and the member is traced first.
  ZoningState state = Page();
  state.m_blobs = {Level(Painted({{10, 60, 20, 21}, {0, 60, 21, 60}})),
                   Content(Painted({{7, 13, 15, 19}, {7, 10, 19, 20}}))};
  const BlobRecord level = state.m_blobs[0];
  MergeOverlappingBlobs(state, 1);
  ASSERT_EQ(state.m_blobs.size(), 2u);
  EXPECT_EQ(state.m_blobs[1].m_parent, 0);
  EXPECT_EQ(state.m_blobs[0].m_outline, level.m_outline);
  EXPECT_EQ(state.m_blobs[0].m_area, 50 + 39 * 60);
}

TEST(MergeOverlappingBlobs, OfTwoLevelBlobsTheOneSharingMorePixelsWins) {
  // The straddler, 10 by 10, shares 3 by 5 pixels with the left blob and 7 by 5 with the right.
  ZoningState state = Page();
  state.m_blobs = {Level(test::BoxShape({0, 40, 0, 60}), 3),
                   Level(test::BoxShape({40, 100, 0, 60}), 5),
                   Content(test::BoxShape({37, 47, 55, 65}))};
  MergeOverlappingBlobs(state, 2);
  ASSERT_EQ(state.m_blobs.size(), 3u);
  EXPECT_EQ(state.m_blobs[2].m_parent, 1);
  EXPECT_EQ(state.m_blobs[0].m_area, 2400);
  EXPECT_EQ(state.m_blobs[1].m_area, 3600 + 100 - 35);
}

TEST(MergeOverlappingBlobs, OnEqualOverlapsTheDarkestThenTheSmallestThenTheFirstWins) {
  // The 10 by 10 straddler shares 5 by 5 pixels with either level blob, which meet at column
  // `split`.
  struct Case {
    const char* what;
    int split;
    int leftLevel;
    int rightLevel;
    int target;
  };
  const Case cases[] = {
      {"the darker level, though larger", 40, 5, 3, 1},
      {"the lightest band only when both lie on it", 50, 0, 4, 1},
      {"of equal levels the smaller", 60, 3, 3, 1},
      {"of equal areas the first", 50, 3, 3, 0},
  };
  for (const Case& c : cases) {
    ZoningState state = Page();
    state.m_blobs = {Level(test::BoxShape({0, c.split, 0, 60}), c.leftLevel),
                     Level(test::BoxShape({c.split, 100, 0, 60}), c.rightLevel),
                     Content(test::BoxShape({c.split - 5, c.split + 5, 55, 65}))};
    MergeOverlappingBlobs(state, 2);
    ASSERT_EQ(state.m_blobs.size(), 3u) << c.what;
    EXPECT_EQ(state.m_blobs[2].m_parent, c.target) << c.what;
  }
}

}  // namespace
}  // namespace vesparol::zoning
