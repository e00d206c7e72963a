#include "zoning/classify/table_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesparol::zoning {
namespace {

// At 75 dpi: u8 = 9, u10 = 8, u12 = 6 and u24 = 3 lines.
ZoningState StateWithRegions(int count) {
  ZoningState state;
  state.m_resolution = {75, 75};
  state.m_regions.resize(count);
  for (RegionRecord& region : state.m_regions) region.m_area = 1000;
  state.m_groupIds.assign(count, kNone);
  return state;
}

PeakFigures Peaks(int count, int widthSum, int meanWidth, int similar, int meanGap,
                  std::int64_t ink) {
  return {.peakCount = count,
          .peakInk = ink,
          .meanWidth = meanWidth,
          .similarCount = similar,
          .minimumGap = meanGap,
          .meanGap = meanGap,
          .widthSum = widthSum};
}

// Five thin rules around four text lines in each direction, on 100 x 100 lines. Rows and
// columns each cover 75 of their 100 lines; the text leaves the rest of the ink unexplained.
TableFigures RuledGrid() {
  const RuleFigures rules{.ruleLineCount = 5,
                          .longestRun = 1,
                          .ruleTotal = 5,
                          .thinTotal = 5,
                          .thinCount = 5,
                          .thinInk = 500};
  return {.rowRules = rules,
          .columnRules = rules,
          .rowPeaks = Peaks(4, 70, 18, 2, 4, 1000),
          .columnPeaks = Peaks(4, 70, 18, 2, 4, 1000),
          .rowCount = 100,
          .columnCount = 100,
          .inkAll = 10000,
          .inkRest = 9000};
}

TEST(EvaluateTableRules, AFullGridEarnsABonusUpToTheThreshold) {
  const ZoningState state = StateWithRegions(1);
  // Four points: coverage, row cover, column cover and text wider than the rules; then
  // (4 + 4 + 1) / 2 = 4 for the grid.
  TableFigures grid = RuledGrid();
  TableDecision decision = EvaluateTableRules(state, grid, 0, {.index = 0});
  EXPECT_TRUE(decision.accepted);
  EXPECT_DOUBLE_EQ(decision.confidence, 0.05);

  // Six points with alike rows and columns set apart would reach 10; the bonus stops at 8.
  grid.rowPeaks.similarCount = 4;
  grid.columnPeaks.meanGap = 6;
  decision = EvaluateTableRules(state, grid, 0, {.index = 0});
  EXPECT_TRUE(decision.accepted);
  EXPECT_DOUBLE_EQ(decision.confidence, 0.05);

  // One rule short of a grid: four points only.
  grid = RuledGrid();
  grid.rowRules.ruleLineCount = 4;
  EXPECT_FALSE(EvaluateTableRules(state, grid, 0, {.index = 0}).accepted);
}

TEST(EvaluateTableRules, TallOrUnevenTextRowsReject) {
  const ZoningState state = StateWithRegions(1);
  TableFigures grid = RuledGrid();
  grid.rowPeaks.meanWidth = 40;  // 53 hundredths of an inch: taller than half an inch.
  EXPECT_FALSE(EvaluateTableRules(state, grid, 0, {.index = 0}).accepted);
  grid.rowPeaks.meanWidth = 30;  // 40 hundredths: too tall unless the rows are alike.
  EXPECT_FALSE(EvaluateTableRules(state, grid, 0, {.index = 0}).accepted);
  grid.rowPeaks.similarCount = 4;
  EXPECT_TRUE(EvaluateTableRules(state, grid, 0, {.index = 0}).accepted);
  grid.rowPeaks.widthDeviation = 16;  // 21 hundredths, but over half the mean width.
  EXPECT_FALSE(EvaluateTableRules(state, grid, 0, {.index = 0}).accepted);
}

TEST(EvaluateTableRules, NeedsTwoTextLinesEachWay) {
  const ZoningState state = StateWithRegions(1);
  TableFigures grid = RuledGrid();
  grid.columnPeaks.peakCount = 1;
  EXPECT_FALSE(EvaluateTableRules(state, grid, 0, {.index = 0}).accepted);
}

// Text in four rows and four columns without a rule: rows and columns cover 70 %, the rows hold
// 95 % of the ink and the columns 90 %, at gaps of 8 lines.
TableFigures RulelessText() {
  return {.rowPeaks = Peaks(4, 70, 18, 4, 8, 9500),
          .columnPeaks = Peaks(4, 70, 18, 4, 8, 9000),
          .rowCount = 100,
          .columnCount = 100,
          .inkAll = 10000,
          .inkRest = 10000};
}

TEST(EvaluateTableRules, TextWithoutRulesMustPassEveryTest) {
  ZoningState state = StateWithRegions(2);
  const TableDecision single = EvaluateTableRules(state, RulelessText(), 0, {.index = 0});
  EXPECT_TRUE(single.accepted);
  EXPECT_DOUBLE_EQ(single.confidence, 0.05);

  TableFigures closer = RulelessText();
  closer.columnPeaks.minimumGap = 5;  // Below u12.
  EXPECT_FALSE(EvaluateTableRules(state, closer, 0, {.index = 0}).accepted);

  state.m_groupIds = {3, 3};
  EXPECT_FALSE(
      EvaluateTableRules(state, RulelessText(), 0, {.index = 0, .isGroup = true}).accepted);
}

TEST(EvaluateTableRules, AGroupOfComparableMembersEarnsPoints) {
  // Four members of equal area: the largest holds 0.25 of the group, one point.
  ZoningState state = StateWithRegions(5);
  state.m_groupIds = {1, 1, 1, 1, kNone};
  TableFigures grid = RuledGrid();
  grid.rowRules.ruleLineCount = 4;  // No grid bonus.
  grid.rowPeaks.similarCount = 4;
  grid.columnPeaks.meanGap = 6;
  EXPECT_FALSE(EvaluateTableRules(state, grid, 0, {.index = 0}).accepted);  // 6 points.
  EXPECT_FALSE(EvaluateTableRules(state, grid, 0, {.index = 1, .isGroup = true}).accepted);
  grid.inkRest = 1000;  // The row text holds all the ink left without rules: one more point.
  const TableDecision group = EvaluateTableRules(state, grid, 0, {.index = 1, .isGroup = true});
  EXPECT_TRUE(group.accepted);
  EXPECT_DOUBLE_EQ(group.confidence, 0.05);
  EXPECT_FALSE(EvaluateTableRules(state, grid, 0, {.index = 1}).accepted);  // 7 points.
}

PeakFigures Shape(int meanWidth, int similar, int deviation) {
  return {
      .peakCount = 4, .meanWidth = meanWidth, .widthDeviation = deviation, .similarCount = similar};
}

TEST(VoteRegionOrientation, ThinAlikeRowsVoteForHorizontalText) {
  ZoningState state = StateWithRegions(3);
  state.m_groupIds = {2, kNone, 2};
  for (RegionRecord& region : state.m_regions) region.m_orientation = 90;
  int orientation = 90;
  // Widths 40 / 8 add 4, similar shares 1 / 0.5 add 1, a column deviation of 20 adds 3.
  EXPECT_TRUE(VoteRegionOrientation(state, Shape(8, 4, 0), Shape(40, 2, 20), orientation,
                                    {.index = 0, .isGroup = true}));
  EXPECT_EQ(orientation, 0);
  EXPECT_EQ(state.m_regions[0].m_orientation, 0);
  EXPECT_EQ(state.m_regions[1].m_orientation, 90);
  EXPECT_EQ(state.m_regions[2].m_orientation, 0);

  ToggleRegionOrientation(state, {.index = 0, .isGroup = true});
  EXPECT_EQ(state.m_regions[0].m_orientation, 90);
  EXPECT_EQ(state.m_regions[2].m_orientation, 90);
}

TEST(VoteRegionOrientation, ATieKeepsTheOrientation) {
  ZoningState state = StateWithRegions(1);
  state.m_regions[0].m_orientation = 90;
  int orientation = 90;
  EXPECT_FALSE(
      VoteRegionOrientation(state, Shape(10, 3, 2), Shape(10, 3, 2), orientation, {.index = 0}));
  EXPECT_EQ(orientation, 90);
  EXPECT_EQ(state.m_regions[0].m_orientation, 90);
}

TEST(VoteRegionOrientation, WideRowsVoteForVerticalText) {
  ZoningState state = StateWithRegions(1);
  int orientation = 0;
  EXPECT_TRUE(
      VoteRegionOrientation(state, Shape(30, 4, 0), Shape(10, 4, 0), orientation, {.index = 0}));
  EXPECT_EQ(orientation, 90);
  EXPECT_EQ(state.m_regions[0].m_orientation, 90);
}

}  // namespace
}  // namespace vesparol::zoning
