#include "zoning/classify/tables/table_candidate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "zoning/classify/common/geometry_page.h"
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
constexpr Box kGrid{40, 40 + kCells*(kCellWidth + 1) + 1, 40, 40 + kCells*(kCellHeight + 1) + 1};
constexpr Box kGridRegion{38, kGrid.x1 + 2, 38, kGrid.y1 + 2};
constexpr Size kPage{260, 180};

void DrawGrid(GeometryPage& page, bool withRules = true) {
  for (int k = 0; k <= kCells && withRules; ++k) {
    const int x = kGrid.x0 + k * (kCellWidth + 1);
    const int y = kGrid.y0 + k * (kCellHeight + 1);
    page.Paint({x, x + 1, kGrid.y0, kGrid.y1});
    page.Paint({kGrid.x0, kGrid.x1, y, y + 1});
  }
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      const int x = kGrid.x0 + 1 + column * (kCellWidth + 1) + (kCellWidth - kBarWidth) / 2;
      const int y = kGrid.y0 + 1 + row * (kCellHeight + 1) + (kCellHeight - kBarHeight) / 2;
      page.Paint({x, x + kBarWidth, y, y + kBarHeight});
    }
  }
}

RegionClass TopClass(const RegionRecord& region) {
  const auto& scores = region.m_scores.byClass;
  return static_cast<RegionClass>(std::max_element(scores.begin(), scores.end()) - scores.begin());
}

TEST(TableCandidate, ARuledGridIsATableOfTenRules) {
  GeometryPage page(kPage);
  DrawGrid(page);
  ZoningState& state = page.Zone();
  RegionRecord& grid = page.Add(kGridRegion);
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
  const int middle = kGrid.x0 + 2 * (kCellWidth + 1);
  page.Add({kGridRegion.x0, middle, kGridRegion.y0, kGridRegion.y1});
  page.Add({middle, kGridRegion.x1, kGridRegion.y0, kGridRegion.y1});
  state.m_groupIds = {kNone, 0, 0};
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

// The grid's left half (region 1) and right half (region 2) as group 0.
struct Half {
  int orientation = 0;
  int area = 0;  // 0: the area of the half.
  double skew = 0;
};

void AddHalves(GeometryPage& page, const Half& left, const Half& right) {
  const int middle = kGrid.x0 + 2 * (kCellWidth + 1);
  const Box boxes[] = {{kGridRegion.x0, middle, kGridRegion.y0, kGridRegion.y1},
                       {middle, kGridRegion.x1, kGridRegion.y0, kGridRegion.y1}};
  const Half* halves[] = {&left, &right};
  for (int k = 0; k < 2; ++k) {
    RegionRecord& region = page.Add(boxes[k]);
    region.m_orientation = halves[k]->orientation;
    region.m_skew = halves[k]->skew;
    if (halves[k]->area > 0) region.m_area = halves[k]->area;
  }
  page.State().m_groupIds = {kNone, 0, 0};
}

// (300 * 0.02 + 100 * 0.06) / 400: each half weighs by its own area.
TEST(TableCandidate, TheGroupSkewIsTheAreaWeightedMeanOfItsMembers) {
  GeometryPage page(kPage);
  DrawGrid(page);
  ZoningState& state = page.Zone();
  AddHalves(page, {.area = 300, .skew = 0.02}, {.area = 100, .skew = 0.06});
  ASSERT_TRUE(AnalyseTableCandidate(state, 3, 2).accepted);
  ASSERT_EQ(state.m_regions.size(), 4u);
  EXPECT_DOUBLE_EQ(state.m_regions[3].m_skew, 0.03);
}

struct AncestorCase {
  const char* name;
  int links;           // Regions between the halves and the page.
  int lastLinkParent;  // The page, or kNone; the halves' parent when there are no links.
  int backgroundLink;  // The link on a background level, 0 for none.
  int ancestor;
};

// The table region hangs from the candidate's ancestor. Links follow the halves: link k is region
// 2 + k, its parent link k + 1.
TEST(TableCandidate, TheAncestorIsTheFirstBackgroundLevelUpTheParents) {
  const AncestorCase cases[] = {
      {"regions off the background level are passed over", 10, 0, 0, 0},
      {"the first background level ends the walk", 3, 0, 2, 4},
      {"the walk ends after eleven steps", 11, 0, 0, 13},
      {"an invalid parent ends the walk", 2, kNone, 0, 4},
      {"without a parent the region is its own ancestor", 0, kNone, 0, 2},
  };
  for (const AncestorCase& c : cases) {
    SCOPED_TRACE(c.name);
    GeometryPage page(kPage);
    DrawGrid(page);
    ZoningState& state = page.Zone();
    AddHalves(page, {}, {});
    for (int k = 1; k <= c.links; ++k) page.Add({k, k + 1, 0, 1});
    state.m_groupIds.resize(state.m_regions.size(), kNone);
    for (int k = 1; k <= c.links; ++k) {
      state.m_regions[2 + k].m_parent = k < c.links ? 3 + k : c.lastLinkParent;
      state.m_regions[2 + k].m_isBackgroundLevel = k == c.backgroundLink;
    }
    const int halvesParent = c.links > 0 ? 3 : c.lastLinkParent;
    state.m_regions[1].m_parent = state.m_regions[2].m_parent = halvesParent;
    const int count = static_cast<int>(state.m_regions.size());
    ASSERT_TRUE(AnalyseTableCandidate(state, count, 2).accepted);
    ASSERT_EQ(state.m_regions.size(), static_cast<std::size_t>(count) + 1);
    EXPECT_EQ(state.m_regions.back().m_parent, c.ancestor);
  }
}

struct OrientationCase {
  const char* name;
  Half left;
  Half right;
  int leftAfter;
  int rightAfter;
};

// Bars in rows and columns without rules are no table for a group, but the vote turns the group
// upright first. Its rejection turns back every member to the orientation of the larger area,
// whatever each held; without a turn the members keep theirs.
TEST(TableCandidate, ARejectedGroupEndsInTheOrientationOfItsLargerArea) {
  const OrientationCase cases[] = {
      {"a tie is upright", {0, 200}, {90, 200}, 0, 90},
      {"the larger area decides", {90, 300}, {0, 100}, 90, 90},
      {"half turns count as none", {270, 300}, {180, 100}, 90, 90},
      {"other angles count for neither", {45, 300}, {90, 100}, 90, 90},
      {"nor for the other way", {45, 300}, {0, 100}, 45, 0},
      {"an upright majority is not turned", {180, 300}, {90, 100}, 180, 90},
  };
  for (const OrientationCase& c : cases) {
    SCOPED_TRACE(c.name);
    GeometryPage page(kPage);
    DrawGrid(page, false);
    ZoningState& state = page.Zone();
    AddHalves(page, c.left, c.right);
    const TableCandidateResult result = AnalyseTableCandidate(state, 3, 2);
    EXPECT_EQ(result.status, ZS_OK);
    EXPECT_FALSE(result.accepted);
    ASSERT_EQ(state.m_regions.size(), 3u);
    EXPECT_EQ(state.m_regions[1].m_orientation, c.leftAfter);
    EXPECT_EQ(state.m_regions[2].m_orientation, c.rightAfter);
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
  for (int x = 40; x + 12 <= 200; x += 16) page.Paint({x, x + 12, 60, 68});
  ZoningState& state = page.Zone();
  RegionRecord& text = page.Add({36, 204, 56, 72});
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
