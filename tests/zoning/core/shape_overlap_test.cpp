/*
 * Checks how a region and a blob are judged to overlap: boxes first, then the span from first to
 * last run on each row the boxes share. Shapes come either drawn, with runs and no outline, or
 * outlined, with no runs, so that the call has to build them from the outline. Both records are
 * passed as variables because the call may fill in their runs.
 */
#include "zoning/core/shape_overlap.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

constexpr int kImageHeight = 20;

// The box covers the whole picture, blank columns included, so it can be wider than the runs. The
// picture needs at least one row, since the width is read from the first.
template <typename Record>
Record Drawn(const test::Picture& picture, Point origin = {}) {
  Record record;
  record.m_runs = test::DrawRuns(picture, origin);
  const int height = static_cast<int>(picture.size());
  const int width = static_cast<int>(picture.front().size());
  record.m_box = {origin.x, origin.x + width, origin.y, origin.y + height};
  return record;
}

template <typename Record>
Record Outlined(const Box& box) {
  Record record;
  record.m_outline = BoxOutline(box);
  record.m_box = box;
  return record;
}

// The shapes share no pixel, but the region spans [0, 3) and the blob [1, 4), and gaps inside a
// span count as covered.
TEST(ShapeOverlap, ShapesThatInterleaveOnARowOverlap) {
  RegionRecord region = Drawn<RegionRecord>({"#.#..."});
  BlobRecord blob = Drawn<BlobRecord>({".#.#.."});
  EXPECT_EQ(RegionOverlapsBlob(region, blob, kImageHeight), RowOverlap::kOverlapping);
}

// The boxes overlap, but on each row the spans lie apart.
TEST(ShapeOverlap, SpansApartOnEveryRowDoNotOverlap) {
  RegionRecord region = Drawn<RegionRecord>({"##......", "......##"});
  BlobRecord blob = Drawn<BlobRecord>({"....##..", "##......"});
  EXPECT_EQ(RegionOverlapsBlob(region, blob, kImageHeight), RowOverlap::kApart);
}

// On the first row the blob has no runs, so its span there is [0, 0): it meets the region's
// span only when that reaches across column 0 from the left of the image.
TEST(ShapeOverlap, ARowWithoutRunsSpansColumnZero) {
  for (const auto& [regionLeft, expected] :
       {std::pair{-3, RowOverlap::kOverlapping}, std::pair{0, RowOverlap::kApart}}) {
    SCOPED_TRACE(regionLeft);
    RegionRecord region = Drawn<RegionRecord>({"######"}, {regionLeft, 0});
    BlobRecord blob = Drawn<BlobRecord>({"..", "##"}, {0, 0});
    blob.m_box.y1 = 1;  // Only the first row.
    EXPECT_EQ(RegionOverlapsBlob(region, blob, kImageHeight), expected);
  }
}

// Column 4 ends the region's box and starts the blob's. The runs stay empty because the boxes
// settle the answer before any outline is converted.
TEST(ShapeOverlap, BoxesThatOnlyTouchAreApartWithoutBuildingRuns) {
  RegionRecord region = Outlined<RegionRecord>({0, 4, 0, 4});
  BlobRecord blob = Outlined<BlobRecord>({4, 8, 0, 4});
  EXPECT_EQ(RegionOverlapsBlob(region, blob, kImageHeight), RowOverlap::kApart);
  EXPECT_TRUE(region.m_runs.IsEmpty());
  EXPECT_TRUE(blob.m_runs.IsEmpty());
}

TEST(ShapeOverlap, MissingRunsAreBuiltAndKept) {
  RegionRecord region = Outlined<RegionRecord>({0, 4, 0, 4});
  BlobRecord blob = Outlined<BlobRecord>({3, 8, 2, 6});
  EXPECT_EQ(RegionOverlapsBlob(region, blob, kImageHeight), RowOverlap::kOverlapping);
  EXPECT_EQ(region.m_runs, test::DrawRuns({"####", "####", "####", "####"}));
  EXPECT_FALSE(blob.m_runs.IsEmpty());
}

TEST(ShapeOverlap, OutlineThatCrossesNoRowIsBad) {
  RegionRecord region;
  region.m_outline = {{0, 2}, {6, 2}, {0, 2}};
  // The box has to meet the blob's, here in columns 2 to 6 and rows 1 to 4, or the answer would be
  // kApart before the flat outline is looked at.
  region.m_box = {0, 6, 0, 4};
  BlobRecord blob = Outlined<BlobRecord>({2, 8, 1, 6});
  EXPECT_EQ(RegionOverlapsBlob(region, blob, kImageHeight), RowOverlap::kBadOutline);
}

}  // namespace
}  // namespace vesparol::zoning
