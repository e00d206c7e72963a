#include "zoning/final/layout/fill_and_grow.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/shape_record.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

constexpr Size kPage{100, 100};

RegionRecord Shaped(const OutlinePolygon& outline, RegionClass type, int parent = 0) {
  RegionRecord region;
  region.ReplaceShape(ShapeFromOutline(outline, kPage).value());
  region.m_type = type;
  region.m_parent = parent;
  region.m_partCount = 1;
  return region;
}

RegionRecord Boxed(const Box& box, RegionClass type, int parent = 0) {
  return Shaped(BoxOutline(box), type, parent);
}

// Histograms that no pixel count gives, to see whether they were counted again.
std::vector<LevelCounts> StaleHistograms() {
  LevelCounts counts{};
  counts[7] = 42;
  return {counts};
}

// A white page under a background region that is the parent of every other; at 75 dpi an upright
// rectangle grows by 2 pixels.
ZoningState Page(std::vector<RegionRecord> regions, int dpi = 75) {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {dpi, dpi};
  state.m_gray = ByteMap(kPage, 255);
  state.m_regions.push_back(Boxed(kPage.Bounds(), RegionClass::BACKGROUND));
  for (RegionRecord& region : regions) state.m_regions.push_back(std::move(region));
  return state;
}

// The shape's area, counted over the white page.
void ExpectCounted(const RegionRecord& region, std::int64_t area) {
  EXPECT_EQ(region.m_area, area);
  ASSERT_EQ(region.m_histograms.size(), 1u);
  EXPECT_EQ(region.m_histograms[0][255], area);
}

void ExpectBox(const RegionRecord& region, const Box& box) {
  EXPECT_EQ(region.m_outline, BoxOutline(box));
  EXPECT_EQ(region.m_box, box);
  ExpectCounted(region, box.Area());
}

TEST(FillAndGrow, UprightRectanglesGrowByAMarginInsideThePage) {
  struct Case {
    const char* name;
    int dpi;
    Box box;
    Box grown;
  };
  const Case cases[] = {
      {"75 dpi", 75, {20, 60, 20, 50}, {18, 62, 18, 52}},
      {"at the border", 75, {0, 40, 1, 30}, {0, 42, 0, 32}},
      {"10 dpi: 0.3 pixel is at least 1", 10, {20, 60, 20, 50}, {19, 61, 19, 51}},
      {"300 dpi", 300, {20, 60, 20, 50}, {11, 69, 11, 59}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = Page({Boxed(c.box, RegionClass::TABLE)}, c.dpi);
    ASSERT_EQ(FillAndGrowRegions(state), ZS_OK);
    ExpectBox(state.m_regions[1], c.grown);
    EXPECT_EQ(state.m_regions[1].m_type, RegionClass::TABLE);
  }
}

TEST(FillAndGrow, OnlyTablesSingleLinesAndFlatDrawingsAreReshaped) {
  struct Case {
    const char* name;
    RegionClass type;
    int partCount;
    int subType;
    bool reshaped;
  };
  const Case cases[] = {
      {"a line of text", RegionClass::TEXT, 1, 0, true},
      {"text without lines", RegionClass::TEXT, 0, 0, true},
      {"two lines of text", RegionClass::TEXT, 2, 0, false},
      {"a flat drawing", RegionClass::DRAWING, 1, 1, true},
      {"a drawing", RegionClass::DRAWING, 1, 0, false},
      {"a drawing cut out of text", RegionClass::DRAWING, 1, 2, false},
      {"a photo", RegionClass::PHOTO, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegionRecord region = Boxed({20, 60, 20, 50}, c.type);
    region.m_partCount = c.partCount;
    region.m_subType = c.subType;
    region.m_histograms = StaleHistograms();
    region.m_excluded = true;  // Which makes no difference.
    ZoningState state = Page({region});
    ASSERT_EQ(FillAndGrowRegions(state), ZS_OK);
    if (c.reshaped) {
      ExpectBox(state.m_regions[1], {18, 62, 18, 52});
    } else {
      EXPECT_EQ(state.m_regions[1].m_box, (Box{20, 60, 20, 50}));
      EXPECT_EQ(state.m_regions[1].m_histograms, StaleHistograms());
    }
  }
}

// The table (20, 60, 20, 50) with a text region of two lines beside it at `box`.
struct NeighbourCase {
  const char* name;
  Box box;
  OutlinePolygon outline;  // Of the table afterwards.
  std::int64_t area;
  RegionClass type = RegionClass::TEXT;
  int parent = 0;
  bool excluded = false;
};

TEST(FillAndGrow, ARegionInTheWayIsCutOutOfTheFilledTable) {
  const OutlinePolygon grownByMargin = BoxOutline({18, 62, 18, 52});
  const OutlinePolygon grownByPixel = BoxOutline({19, 61, 19, 51});
  const NeighbourCase cases[] = {
      // Abutting: the pixel of growth into its column is cut back out.
      {"abutting",
       {60, 70, 20, 30},
       {{19, 19}, {61, 19}, {61, 20}, {60, 20}, {60, 30}, {61, 30}, {61, 51}, {19, 51}, {19, 19}},
       42 * 32 - 10},
      // Its corner lies within the margin, but the pixel of growth does not reach it.
      {"a pixel away", {61, 70, 20, 30}, grownByPixel, 42 * 32},
      {"beyond the margin", {63, 70, 20, 30}, grownByMargin, 44 * 34},
      {"a child of the table", {60, 70, 20, 30}, grownByMargin, 44 * 34, RegionClass::TEXT, 1},
      {"excluded", {60, 70, 20, 30}, grownByMargin, 44 * 34, RegionClass::TEXT, 0, true},
      {"junk", {60, 70, 20, 30}, grownByMargin, 44 * 34, RegionClass::JUNK},
      {"a background", {60, 70, 20, 30}, grownByMargin, 44 * 34, RegionClass::BACKGROUND},
  };
  for (const NeighbourCase& c : cases) {
    SCOPED_TRACE(c.name);
    RegionRecord neighbour = Boxed(c.box, c.type, c.parent);
    neighbour.m_partCount = 2;
    neighbour.m_excluded = c.excluded;
    ZoningState state = Page({Boxed({20, 60, 20, 50}, RegionClass::TABLE), neighbour});
    ASSERT_EQ(FillAndGrowRegions(state), ZS_OK);
    EXPECT_EQ(state.m_regions[1].m_outline, c.outline);
    ExpectCounted(state.m_regions[1], c.area);
    EXPECT_EQ(state.m_regions[2].m_outline, BoxOutline(c.box));
  }
}

// Text abutting the table on its right and on its left: the pixel of growth is cut back out of
// both columns, not only out of the one in the way first.
TEST(FillAndGrow, EveryRegionInTheWayIsCutOutOfTheFilledTable) {
  RegionRecord right = Boxed({60, 70, 20, 30}, RegionClass::TEXT);
  RegionRecord left = Boxed({10, 20, 35, 45}, RegionClass::TEXT);
  right.m_partCount = 2;
  left.m_partCount = 2;
  ZoningState state = Page({Boxed({20, 60, 20, 50}, RegionClass::TABLE), right, left});
  ASSERT_EQ(FillAndGrowRegions(state), ZS_OK);
  const OutlinePolygon cut{{19, 19}, {61, 19}, {61, 20}, {60, 20}, {60, 30}, {61, 30}, {61, 51},
                           {19, 51}, {19, 45}, {20, 45}, {20, 35}, {19, 35}, {19, 19}};
  EXPECT_EQ(state.m_regions[1].m_outline, cut);
  ExpectCounted(state.m_regions[1], 42 * 32 - 10 - 10);
}

// The first table's margin puts its corner (62, 52) inside the second one's margin, which the
// first table's own box does not reach: the second is blocked by what the first has become, and
// is filled, growing by a pixel only.
TEST(FillAndGrow, AGrownRegionIsInTheWayOfTheRegionsAfterIt) {
  ZoningState state = Page(
      {Boxed({20, 60, 20, 50}, RegionClass::TABLE), Boxed({63, 80, 30, 60}, RegionClass::TABLE)});
  ASSERT_EQ(FillAndGrowRegions(state), ZS_OK);
  ExpectBox(state.m_regions[1], {18, 62, 18, 52});
  ExpectBox(state.m_regions[2], {62, 81, 29, 61});
}

TEST(FillAndGrow, ASkewedRectangleBecomesExactWithoutMargin) {
  // The box (20, 60, 20, 50) turned by a degree: its rectangle in the frame of the skew, worked
  // out by hand, from the corner at the smallest u and the largest v.
  constexpr double kOneDegree = 0.017453292519943295;
  const OutlinePolygon turned{{19, 50}, {60, 51}, {61, 20}, {20, 19}, {19, 50}};
  RegionRecord table = Boxed({20, 60, 20, 50}, RegionClass::TABLE);
  table.m_skew = kOneDegree;
  ZoningState state = Page({table});
  ASSERT_EQ(FillAndGrowRegions(state), ZS_OK);
  EXPECT_EQ(state.m_regions[1].m_outline, turned);
  EXPECT_EQ(state.m_regions[1].m_box, (Box{19, 61, 19, 51}));
  ExpectCounted(state.m_regions[1], state.m_regions[1].m_area);

  // A region sharing pixels with that rectangle blocks it; the table is filled in the
  // rectangle's box and the region cut out of it.
  RegionRecord text = Boxed({58, 70, 30, 40}, RegionClass::TEXT);
  text.m_partCount = 2;
  ZoningState blocked = Page({table, text});
  ASSERT_EQ(FillAndGrowRegions(blocked), ZS_OK);
  const OutlinePolygon cut{{19, 19}, {61, 19}, {61, 30}, {58, 30}, {58, 40},
                           {61, 40}, {61, 51}, {19, 51}, {19, 19}};
  EXPECT_EQ(blocked.m_regions[1].m_outline, cut);
  ExpectCounted(blocked.m_regions[1], 42 * 32 - 30);
}

// Two blocks of 20 x 20 joined by a bridge of 10 x 2: 820 pixels.
const OutlinePolygon kRaggedTable{{10, 10}, {30, 10}, {30, 18}, {40, 18}, {40, 10},
                                  {60, 10}, {60, 30}, {40, 30}, {40, 20}, {30, 20},
                                  {30, 30}, {10, 30}, {10, 10}};

TEST(FillAndGrow, ARaggedTableIsFilledUnlessTheCutBreaksIt) {
  struct Case {
    const char* name;
    RegionClass type;
    int parent;
    bool excluded;
    bool filled;
  };
  const Case cases[] = {
      {"text across it", RegionClass::TEXT, 0, false, false},
      {"its child", RegionClass::TEXT, 1, false, true},
      {"excluded text", RegionClass::TEXT, 0, true, true},
      {"junk", RegionClass::JUNK, 0, false, true},
      {"a background", RegionClass::BACKGROUND, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegionRecord table = Shaped(kRaggedTable, RegionClass::TABLE);
    table.m_histograms = StaleHistograms();
    // A strip from top to bottom through the gap between the blocks.
    RegionRecord strip = Boxed({33, 37, 0, 40}, c.type, c.parent);
    strip.m_partCount = 2;
    strip.m_excluded = c.excluded;
    ZoningState state = Page({table, strip});
    ASSERT_EQ(FillAndGrowRegions(state), ZS_OK);
    if (c.filled) {
      ExpectBox(state.m_regions[1], {9, 61, 9, 31});
    } else {
      EXPECT_EQ(state.m_regions[1].m_outline, kRaggedTable);
      ExpectCounted(state.m_regions[1], 820);
    }
  }
}

TEST(FillAndGrow, RegionsWithoutAShapeAreLeftAsTheyWere) {
  // Pixels never counted, an outline of too few vertices, and a table after them that grows.
  RegionRecord noRuns = Shaped(kRaggedTable, RegionClass::TABLE);
  noRuns.m_runs = {};
  noRuns.m_histograms = StaleHistograms();
  RegionRecord fewVertices = Boxed({70, 80, 70, 80}, RegionClass::TABLE);
  fewVertices.m_outline.resize(3);
  fewVertices.m_histograms = StaleHistograms();
  ZoningState state = Page({noRuns, fewVertices, Boxed({20, 60, 40, 50}, RegionClass::TABLE)});
  ASSERT_EQ(FillAndGrowRegions(state), ZS_OK);
  EXPECT_EQ(state.m_regions[1].m_outline, kRaggedTable);
  EXPECT_EQ(state.m_regions[1].m_histograms, StaleHistograms());
  EXPECT_EQ(state.m_regions[2].m_box, (Box{70, 80, 70, 80}));
  EXPECT_EQ(state.m_regions[2].m_histograms, StaleHistograms());
  ExpectBox(state.m_regions[3], {18, 62, 38, 52});
}

}  // namespace
}  // namespace vesparol::zoning
