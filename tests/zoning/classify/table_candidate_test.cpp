/*
 * Runs the table detector on small painted pages and checks both its verdict and what it leaves in
 * the zoning state. A test paints its marks, zones the page and adds its regions by hand behind
 * region 0, so the first added one has index 1. A single accepted region is scored as a table in
 * place, whereas a group gets a new table region appended. Rejected or unusable candidates must
 * leave the region list at its old length or the region's figures untouched.
 */
#include "zoning/classify/table_candidate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "zoning/classify/geometry_page.h"
#include "zoning/core/region_class.h"

namespace vesparol::zoning {
namespace {

using test::GeometryPage;

// A grid of 4 x 4 cells of 40 x 20 pixels between one-pixel rules, a solid bar of 20 x 8 in the
// middle of each cell: five rules each way, and four text rows and four text columns.
constexpr int kCells = 4;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 20;
constexpr int kBarWidth = 20;
constexpr int kBarHeight = 8;
// Boxes list x0, x1, y0, y1 with exclusive ends. Each cell brings its leading rule and the last +
// 1 is the closing rule, so the grid spans x 40 to 205 and y 40 to 125.
constexpr Box kGrid{40, 40 + kCells*(kCellWidth + 1) + 1, 40, 40 + kCells*(kCellHeight + 1) + 1};
constexpr Box kGridRegion{38, kGrid.x1 + 2, 38, kGrid.y1 + 2};
constexpr Size kPage{260, 180};

void DrawGrid(GeometryPage& page) {
  // Runs through kCells inclusive, as four cells need five rules.
  for (int k = 0; k <= kCells; ++k) {
    const int x = kGrid.x0 + k * (kCellWidth + 1);
    const int y = kGrid.y0 + k * (kCellHeight + 1);
    page.Paint({x, x + 1, kGrid.y0, kGrid.y1});
    page.Paint({kGrid.x0, kGrid.x1, y, y + 1});
  }
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      // Steps over the leading rule, then centres the bar: in the first column 40 + 1 + 10 = 51,
      // which leaves 10 pixels on either side of the bar.
      const int x = kGrid.x0 + 1 + column * (kCellWidth + 1) + (kCellWidth - kBarWidth) / 2;
      const int y = kGrid.y0 + 1 + row * (kCellHeight + 1) + (kCellHeight - kBarHeight) / 2;
      page.Paint({x, x + kBarWidth, y, y + kBarHeight});
    }
  }
}

RegionClass TopClass(const RegionRecord& region) {
  const auto& scores = region.m_scores.byClass;
  // The position in `byClass` is the class value. On a tie the lower value wins, as max_element
  // returns the first maximum.
  return static_cast<RegionClass>(std::max_element(scores.begin(), scores.end()) - scores.begin());
}

TEST(TableCandidate, ARuledGridIsATableOfTenRules) {
  GeometryPage page(kPage);
  DrawGrid(page);
  ZoningState& state = page.Zone();
  RegionRecord& grid = page.Add(kGridRegion);
  // Text leads at the start, so TABLE has to overtake a score already present.
  grid.m_scores[RegionClass::TEXT] = 0.6;
  grid.m_scores[RegionClass::DRAWING] = 0.4;
  const TableCandidateResult result = AnalyseTableCandidate(state, 0, 1);
  EXPECT_EQ(result.status, ZS_OK);
  EXPECT_TRUE(result.accepted);
  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_EQ(TopClass(state.m_regions[1]), RegionClass::TABLE);
  EXPECT_EQ(state.m_regions[1].m_partCount, 10);
  EXPECT_EQ(state.m_regions[1].m_orientation, 0);
}

// The grid's left and right halves as a group: one table region stands for both and takes them
// in.
TEST(TableCandidate, AnAcceptedGroupGivesWayToOneTableRegion) {
  GeometryPage page(kPage);
  DrawGrid(page);
  ZoningState& state = page.Zone();
  // The left edge of the third vertical rule, 40 + 2 * 41 = 122. As ends are exclusive, the halves
  // meet there without overlap and the rule belongs to the right one.
  const int middle = kGrid.x0 + 2 * (kCellWidth + 1);
  page.Add({kGridRegion.x0, middle, kGridRegion.y0, kGridRegion.y1});
  page.Add({middle, kGridRegion.x1, kGridRegion.y0, kGridRegion.y1});
  state.m_groupIds = {kNone, 0, 0};
  // In both group tests the second argument equals the number of regions before the call, which is
  // also the index the appended table receives.
  const TableCandidateResult result = AnalyseTableCandidate(state, 3, 2);
  EXPECT_EQ(result.status, ZS_OK);
  ASSERT_TRUE(result.accepted);
  ASSERT_EQ(state.m_regions.size(), 4u);
  const RegionRecord& table = state.m_regions[3];
  EXPECT_EQ(table.m_type, RegionClass::TABLE);
  EXPECT_EQ(TopClass(table), RegionClass::TABLE);
  EXPECT_EQ(table.m_partCount, 10);
  EXPECT_EQ(table.m_parent, 0);
  EXPECT_TRUE(BoxInsideBox(kGrid, table.m_box));
  for (const int member : {1, 2}) {
    EXPECT_TRUE(state.m_regions[member].m_excluded);
    EXPECT_EQ(state.m_regions[member].m_parent, 3);
  }
}

// A group id of its own still makes a group: the table is appended, the region keeps its scores.
TEST(TableCandidate, ARegionAloneInItsGroupIsAnalysedAsAGroup) {
  GeometryPage page(kPage);
  DrawGrid(page);
  ZoningState& state = page.Zone();
  page.Add(kGridRegion);
  state.m_groupIds = {kNone, 4};
  const TableCandidateResult result = AnalyseTableCandidate(state, 2, 1);
  ASSERT_TRUE(result.accepted);
  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_EQ(state.m_regions[2].m_type, RegionClass::TABLE);
  EXPECT_EQ(state.m_regions[1].m_scores[RegionClass::TABLE], 0.0);
  EXPECT_EQ(state.m_regions[1].m_partCount, 0);
}

// Solid bars without rules, one row of them: no text columns to match the rows.
TEST(TableCandidate, PlainTextIsNoTable) {
  GeometryPage page(kPage);
  // Ten bars, starting at x 40 to 184, with gaps of 4 pixels.
  for (int x = 40; x + 12 <= 200; x += 16) page.Paint({x, x + 12, 60, 68});
  ZoningState& state = page.Zone();
  RegionRecord& text = page.Add({36, 204, 56, 72});
  // Set explicitly so that the check below can tell that a rejected candidate keeps its
  // orientation.
  text.m_orientation = 0;
  const TableCandidateResult result = AnalyseTableCandidate(state, 0, 1);
  EXPECT_EQ(result.status, ZS_OK);
  EXPECT_FALSE(result.accepted);
  EXPECT_EQ(state.m_regions[1].m_scores[RegionClass::TABLE], 0.0);
  EXPECT_EQ(state.m_regions[1].m_orientation, 0);
  EXPECT_EQ(state.m_regions[1].m_partCount, 0);
}

TEST(TableCandidate, NothingIsAnalysedOutsideTheListOrTheImage) {
  GeometryPage page(kPage);
  DrawGrid(page);
  ZoningState& state = page.Zone();
  page.Add({kPage.width + 5, kPage.width + 50, 10, 50});
  // Index -1 lies before the list and 2 just past its two regions; 1 exists, but its box starts at
  // x 265 on a page 260 wide. None of them is an error, so the status stays ZS_OK.
  for (const int index : {-1, 2, 1}) {
    SCOPED_TRACE(index);
    const TableCandidateResult result = AnalyseTableCandidate(state, 0, index);
    EXPECT_EQ(result.status, ZS_OK);
    EXPECT_FALSE(result.accepted);
  }
  EXPECT_EQ(state.m_regions.size(), 2u);
}

}  // namespace
}  // namespace vesparol::zoning
