#include "zoning/classify/table_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "zoning/classify/common/geometry_page.h"
#include "zoning/classify/common/ruled_grid.h"
#include "zoning/core/region_class.h"

namespace vesparol::zoning {
namespace {

using test::GeometryPage;
using test::kGrid;
using test::kGridCellWidth;
using test::kGridPage;
using test::kGridRegion;

RegionClass TopClass(const RegionRecord& region) {
  const auto& scores = region.m_scores.byClass;
  return static_cast<RegionClass>(std::max_element(scores.begin(), scores.end()) - scores.begin());
}

// The grid cut down its middle rule into two regions of one group: both fill their boxes and
// lie mostly on the paper's band, so the group goes to the detector, and the one table region
// it appends takes their place.
TEST(TableGroups, AGroupOfTwoHalvesGivesWayToOneTable) {
  GeometryPage page(kGridPage);
  test::DrawGrid(page);
  ZoningState& state = page.Zone();
  const int middle = kGrid.x0 + 2 * (kGridCellWidth + 1);
  page.Add({kGridRegion.x0, middle, kGridRegion.y0, kGridRegion.y1});
  page.Add({middle, kGridRegion.x1, kGridRegion.y0, kGridRegion.y1});
  state.m_groupIds = {kNone, 0, 0};
  state.m_groupCount = 1;
  state.m_regionsGrouped = true;
  ASSERT_EQ(DetectTableGroups(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 2u);
  const RegionRecord& table = state.m_regions[1];
  EXPECT_EQ(TopClass(table), RegionClass::TABLE);
  EXPECT_EQ(table.m_partCount, 10);
  EXPECT_EQ(table.m_parent, 0);
  EXPECT_TRUE(BoxInsideBox(kGrid, table.m_box));
  EXPECT_EQ(state.m_groupIds, std::vector<int>{kNone});
}

// A single region that fills its box goes to the detector when it is text split into parts,
// came from text, or lies mostly on its parent's band. Off the band, its parent is a region at the
// ink's level standing on the paper, so that three quarters of the grid lie off that band while
// the detector still finds the paper under it.
TEST(TableGroups, ASingleRegionIsExaminedByItsPartsOriginOrBand) {
  struct Case {
    const char* name;
    bool fromText;
    int partCount;
    bool parentOnInk;
    bool examined;
  };
  const Case cases[] = {
      {"on the paper's band", false, 0, false, true},
      {"off its parent's band", false, 0, true, false},
      {"off the band but from text", true, 0, true, true},
      {"off the band but in parts", false, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeometryPage page(kGridPage);
    test::DrawGrid(page);
    ZoningState& state = page.Zone();
    page.Add(kGridRegion, c.fromText).m_partCount = c.partCount;
    RegionRecord& ink = page.Add({220, 240, 150, 170}, false);
    ink.m_level = page.LevelOf(test::kBlack);
    ink.m_excluded = true;
    if (c.parentOnInk) state.m_regions[1].m_parent = 2;
    state.m_groupIds = {kNone, kNone, kNone};
    state.m_regionsGrouped = true;
    ASSERT_EQ(DetectTableGroups(state), ZS_OK);
    ASSERT_EQ(state.m_regions.size(), 3u);
    const RegionRecord& region = state.m_regions[1];
    if (c.examined) {
      EXPECT_EQ(TopClass(region), RegionClass::TABLE);
      EXPECT_EQ(region.m_partCount, 10);
    } else {
      EXPECT_EQ(region.m_scores[RegionClass::TABLE], 0.0);
      EXPECT_EQ(region.m_partCount, 0);
    }
  }
}

}  // namespace
}  // namespace vesparol::zoning
