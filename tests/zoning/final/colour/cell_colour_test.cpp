#include "zoning/final/colour/cell_colour.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/drawn_map.h"
#include "zoning/final/colour/colour_page.h"

namespace vesparol::zoning {
namespace {

RegionRecord Region(const ShapeRecord& shape) {
  RegionRecord region;
  region.ReplaceShape(shape);
  return region;
}

// Ten columns of four pixels each.
TEST(ColumnCutsByMass, CutsWhereTheRunningMassReachesEachQuota) {
  const RegionRecord region = Region(test::BoxShape({5, 15, 0, 4}));
  // A quota of 20 is reached after five columns.
  EXPECT_EQ(ColumnCutsByMass(region, 1), std::vector<int>{4});
  // A quota of 10: the sum is 12 after column 2, 2 + 8 after column 4 and 12 after column 7.
  EXPECT_EQ(ColumnCutsByMass(region, 3), (std::vector<int>{2, 4, 7}));
  // No more cuts than columns less one.
  EXPECT_EQ(ColumnCutsByMass(region, 10), std::vector<int>(10, 0));
}

TEST(ColumnCutsByMass, RaisesCutsTheMassNeverReachedToTheLastOne) {
  RegionRecord region = Region(test::BoxShape({0, 10, 0, 4}));
  region.m_area = 80;  // Twice what the runs hold: a quota of 27, reached once, at column 6.
  EXPECT_EQ(ColumnCutsByMass(region, 2), (std::vector<int>{6, 6}));
}

// Four columns and six rows; the cut column 1 belongs to the band on its right, so the bands
// have one and three pixels a row. A quota of 6 is reached after six rows and after two.
TEST(RowCutsByMass, CutsEachColumnBandByItsOwnMass) {
  const RegionRecord region = Region(test::BoxShape({2, 6, 3, 9}));
  const std::vector<int> columnCuts{1};
  EXPECT_EQ(RowCutsByMass(region, 1, columnCuts), (std::vector<std::vector<int>>{{5}, {1}}));
  EXPECT_EQ(RowCutsByMass(region, 6, columnCuts),
            (std::vector<std::vector<int>>(2, std::vector<int>(6, 0))));
}

// At 10 dpi half a square inch is 50 pixels. A 12-pixel square of 1.44 square inches gets a grid
// of 2 x 2 cells; its top-left cell holds rows 0 to 6 and columns 0 to 5.
struct CellCase {
  const char* name;
  Box region;
  Box painted;
  Colour colour;
  bool colourVerdict;
};

class AnalyseRegionColourCases : public testing::TestWithParam<CellCase> {};

TEST_P(AnalyseRegionColourCases, Judges) {
  const CellCase& c = GetParam();
  ZoningState state = ColourPage({30, 30}, 10);
  Paint(state, c.painted, c.colour);
  const int index = AddBoxRegion(state, c.region);
  EXPECT_EQ(AnalyseRegionColour(state, index), c.colourVerdict);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, AnalyseRegionColourCases,
    testing::Values(
        // A red corner of 16 of the cell's 42 pixels spreads its red less green widely.
        CellCase{"RedCornerMakesAStrongCell", {4, 16, 4, 16}, {4, 8, 4, 8}, kRed, true},
        CellCase{"GrayCellsAgree", {4, 16, 4, 16}, {4, 16, 4, 16}, kMidGray, false},
        // 49 pixels are less than half a square inch.
        CellCase{"SmallRegionIsNotDivided", {4, 11, 4, 11}, {4, 11, 4, 11}, kRed, false}),
    [](const testing::TestParamInfo<CellCase>& entry) { return std::string(entry.param.name); });

// At 6 dpi an L of a full left column and a full bottom row, 19 pixels, gets a grid of 2 x 2
// cells. Column 0 alone reaches the column quota of 10, and the left band between the column
// cut and itself is empty, so it gets no row cut: its top cell has no rows. The cells that
// are left hold only single-pixel spans, except the bottom-right one with the bottom row. Cells
// without pixels have no means to spread against the gray one.
TEST(AnalyseRegionColour, LeavesCellsWithoutPixelsOut) {
  ZoningState state = ColourPage({12, 12}, 6);
  Paint(state, {1, 11, 1, 11}, kMidGray);
  RegionRecord region;
  region.m_runs =
      test::DrawRuns({"#.........", "#.........", "#.........", "#.........", "#.........",
                      "#.........", "#.........", "#.........", "#.........", "##########"},
                     {1, 1});
  region.m_box = {1, 11, 1, 11};
  region.m_area = 19;
  state.m_regions.push_back(region);

  const std::vector<int> columnCuts = ColumnCutsByMass(region, 1);
  EXPECT_EQ(columnCuts, std::vector<int>{0});
  EXPECT_EQ(RowCutsByMass(region, 1, columnCuts), (std::vector<std::vector<int>>{{0}, {4}}));
  EXPECT_FALSE(AnalyseRegionColour(state, 0));
}

}  // namespace
}  // namespace vesparol::zoning
