#include "zoning/final/layout/table_absorption.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "regiontoolkit/outline.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

// At 75 dpi a rule may be 4 pixels thick.
constexpr Size kPage{200, 200};
constexpr Box kTable{20, 120, 20, 80};  // 6000 pixels.

// A white page whose background at index 0 is the parent of everything added.
ZoningState PageWithBackground() {
  ZoningState state = WhiteGrayPage(kPage);
  AddBoxRegion(state, kPage.Bounds(), RegionClass::BACKGROUND);
  return state;
}

RegionRecord& Add(ZoningState& state, const Box& box, RegionClass type, int parts) {
  RegionRecord& region = AddBoxRegion(state, box, type, 0);
  region.m_partCount = parts;
  return region;
}

RegionRecord& AddTable(ZoningState& state, const Box& box = kTable) {
  return Add(state, box, RegionClass::TABLE, 2);
}

RegionRecord& AddLine(ZoningState& state, const Box& box) {
  return Add(state, box, RegionClass::TEXT, 1);
}

// The line under the left part of the table makes an L; squared, the table is the box of both,
// unless the box would cover a kept region of another parent. Junk, excluded regions and the
// table's own children may be covered.
TEST(TableAbsorption, TheTableTakesInATouchingLineAndIsSquaredUnlessThatCoversAnother) {
  struct Case {
    const char* name;
    RegionClass otherType;
    bool otherExcluded;
    bool otherInTable;
    bool squared;
  };
  const Case cases[] = {{"text beside", RegionClass::TEXT, false, false, false},
                        {"junk", RegionClass::JUNK, false, false, true},
                        {"excluded text", RegionClass::TEXT, true, false, true},
                        {"text in the table", RegionClass::TEXT, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = PageWithBackground();
    AddTable(state);
    AddLine(state, {20, 60, 80, 90});
    RegionRecord& other = Add(state, {80, 100, 82, 88}, c.otherType, 2);
    other.m_excluded = c.otherExcluded;
    if (c.otherInTable) other.m_parent = 1;
    ASSERT_EQ(AbsorbIntoTables(state), ZS_OK);
    ASSERT_EQ(state.m_regions.size(), 3u);
    const RegionRecord& table = state.m_regions[1];
    EXPECT_EQ(table.m_box, (Box{20, 120, 20, 90}));
    EXPECT_EQ(table.m_area, c.squared ? 7000 : 6400);
    EXPECT_EQ(std::ssize(table.m_outline), c.squared ? 5 : 7);
    ASSERT_TRUE(table.HasHistograms());
    EXPECT_EQ(table.m_histograms[0][255], table.m_area);
    EXPECT_EQ(table.m_partCount, 3);
    EXPECT_EQ(state.m_regions[2].m_box, (Box{80, 100, 82, 88}));
  }
}

// Sizes not measured (-1 or 0) take no part in the mean; with none left the table's stays.
TEST(TableAbsorption, TheTextSizeIsTheMeanOfTheMeasuredSizesByParts) {
  struct Case {
    int tableSize;
    int tableParts;
    int lineSize;
    int merged;
  };
  const Case cases[] = {
      {10, 2, 16, 12}, {-1, 2, 12, 12}, {10, 2, -1, 10}, {7, 0, 12, 12}, {-1, 2, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tableSize << " x " << c.tableParts << ", " << c.lineSize);
    ZoningState state = PageWithBackground();
    RegionRecord& table = AddTable(state);
    table.m_textSize = c.tableSize;
    table.m_partCount = c.tableParts;
    AddLine(state, {20, 120, 80, 90}).m_textSize = c.lineSize;
    ASSERT_EQ(AbsorbIntoTables(state), ZS_OK);
    ASSERT_EQ(state.m_regions.size(), 2u);
    EXPECT_EQ(state.m_regions[1].m_textSize, c.merged);
    EXPECT_EQ(state.m_regions[1].m_partCount, c.tableParts + 1);
  }
}

// Only a line of text or a thin rule of the table's parent and orientation that touches it.
// The rule is 6 pixels thick, 4 once the label map's dilation is taken off both sides.
TEST(TableAbsorption, OnlyATouchingLineOrRuleOfTheSameParentAndOrientationIsTakenIn) {
  struct Case {
    const char* name;
    RegionClass type;
    int parts;
    Box box;
    int parent;
    int orientation;
    bool excluded;
    bool absorbed;
  };
  const Case cases[] = {
      {"line", RegionClass::TEXT, 1, {20, 120, 80, 90}, 0, 0, false, true},
      {"two lines", RegionClass::TEXT, 2, {20, 120, 80, 90}, 0, 0, false, false},
      {"excluded line", RegionClass::TEXT, 1, {20, 120, 80, 90}, 0, 0, true, false},
      {"other parent", RegionClass::TEXT, 1, {20, 120, 80, 90}, 2, 0, false, false},
      {"turned line", RegionClass::TEXT, 1, {20, 120, 80, 90}, 0, 90, false, false},
      {"line a row away", RegionClass::TEXT, 1, {20, 120, 81, 90}, 0, 0, false, false},
      {"thin rule", RegionClass::DRAWING, 0, {20, 120, 80, 86}, 0, 0, false, true},
      {"thick rule", RegionClass::DRAWING, 0, {20, 120, 80, 87}, 0, 0, false, false},
      {"drawing of a part", RegionClass::DRAWING, 1, {20, 120, 80, 82}, 0, 0, false, false},
      {"photo", RegionClass::PHOTO, 0, {20, 120, 80, 82}, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = PageWithBackground();
    state.m_dilationSteps = 1;
    AddTable(state);
    RegionRecord& neighbour = Add(state, c.box, c.type, c.parts);
    neighbour.m_parent = c.parent;
    neighbour.m_orientation = c.orientation;
    neighbour.m_excluded = c.excluded;
    ASSERT_EQ(AbsorbIntoTables(state), ZS_OK);
    EXPECT_EQ(state.m_regions.size(), c.absorbed ? 2u : 3u);
  }
}

// Its box reaches into the table's search box, but its pixels stay clear of the table's.
TEST(TableAbsorption, ABoxNearTheTableIsNotEnoughWithoutTouchingPixels) {
  ZoningState state = PageWithBackground();
  AddTable(state);
  RegionRecord& hook = AddLine(state, {120, 130, 75, 90});
  hook.m_runs = {};
  for (int y = 75; y < 90; ++y) hook.m_runs.AppendRun(y, {y < 85 ? 125 : 120, 130});
  hook.m_area = 100;
  ASSERT_EQ(AbsorbIntoTables(state), ZS_OK);
  EXPECT_EQ(state.m_regions.size(), 3u);
  EXPECT_EQ(state.m_regions[1].m_box, kTable);
}

// A table takes one region in a pass: the first of two lines in list order.
TEST(TableAbsorption, ATableTakesInOnlyTheFirstOfTwoLines) {
  ZoningState state = PageWithBackground();
  AddTable(state);
  AddLine(state, {20, 120, 80, 90});
  AddLine(state, {20, 120, 10, 20});
  ASSERT_EQ(AbsorbIntoTables(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_EQ(state.m_regions[1].m_box, (Box{20, 120, 20, 90}));
  EXPECT_EQ(state.m_regions[2].m_box, (Box{20, 120, 10, 20}));
}

// A line meeting the table only at its bottom-right corner is traced with it and squared in.
TEST(TableAbsorption, ALineMeetingTheTableAtACornerIsTakenInWhole) {
  ZoningState state = PageWithBackground();
  AddTable(state);
  AddLine(state, {120, 180, 80, 90});
  ASSERT_EQ(AbsorbIntoTables(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_EQ(state.m_regions[1].m_box, (Box{20, 180, 20, 90}));
  EXPECT_EQ(state.m_regions[1].m_area, 160 * 70);
}

// The line before the first table moves it down a place; the second table, which now follows
// it directly, still takes its own line. An excluded table takes none.
TEST(TableAbsorption, EveryKeptTableIsVisitedAfterARemovalBeforeIt) {
  ZoningState state = PageWithBackground();
  AddLine(state, {20, 120, 80, 90});
  AddTable(state);
  AddTable(state, {20, 120, 120, 170});
  AddLine(state, {20, 120, 170, 180});
  AddTable(state, {150, 190, 20, 60}).m_excluded = true;
  AddLine(state, {150, 190, 60, 70});
  ASSERT_EQ(AbsorbIntoTables(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 5u);
  EXPECT_EQ(state.m_regions[1].m_box, (Box{20, 120, 20, 90}));
  EXPECT_EQ(state.m_regions[2].m_box, (Box{20, 120, 120, 180}));
  EXPECT_EQ(state.m_regions[3].m_box, (Box{150, 190, 20, 60}));
  EXPECT_EQ(state.m_regions[4].m_box, (Box{150, 190, 60, 70}));
}

// A rule of steps that meet only at their corners would trace as pieces, and would leave the
// list with most of its pixels lost: it stays, and the next neighbour is taken instead. Squaring
// would then cover the rule, so the table keeps the outline around it and the line.
TEST(TableAbsorption, ANeighbourThatCannotBeTracedWithTheTableIsPassedOver) {
  ZoningState state = PageWithBackground();
  AddTable(state);
  RegionRecord& stairs = Add(state, {20, 26, 80, 83}, RegionClass::DRAWING, 0);
  stairs.m_runs = {};
  for (int k = 0; k < 3; ++k) stairs.m_runs.AppendRun(80 + k, {20 + 2 * k, 22 + 2 * k});
  stairs.m_area = 6;
  AddLine(state, {60, 120, 80, 90});
  ASSERT_EQ(AbsorbIntoTables(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_EQ(state.m_regions[2].m_type, RegionClass::DRAWING);
  EXPECT_EQ(state.m_regions[1].m_area, 6000 + 600);
  EXPECT_EQ(state.m_regions[1].m_partCount, 3);
}

}  // namespace
}  // namespace vesparol::zoning
