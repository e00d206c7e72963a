#include "zoning/classify/tables/table_rules.h"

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

// Thin rules, rows and columns that pass every scored test of set B but the explained ink: 7
// points for a single candidate. The rules carry no ink and the row text all ink left without
// them, so the explained ink is the row text's share of `inkAll`, 10000.
TableFigures ScoredText(int rowLines, int columnLines, std::int64_t rowTextInk) {
  const RuleFigures rules{.ruleLineCount = 3,
                          .longestRun = 1,
                          .ruleTotal = 3,
                          .thinTotal = 3,
                          .thinCount = 3,
                          .thinInk = 0};
  return {.rowRules = rules,
          .columnRules = rules,
          .rowPeaks = Peaks(rowLines, 70, 18, rowLines, 9, rowTextInk),
          .columnPeaks = Peaks(columnLines, 70, 18, columnLines, 9, 0),
          .rowCount = 100,
          .columnCount = 100,
          .inkAll = 10000,
          .inkRest = rowTextInk};
}

// Accepted with 8 points or more, at 0.05 for the eighth and 0.05 for each further point.
double ConfidenceOfPoints(int points) { return points < 8 ? 0.0 : 0.05 + 0.05 * (points - 8); }

TEST(EvaluateTableRules, ClimbsTheExplainedInkLadderByTheNumberOfTextLines) {
  struct Case {
    int rows;
    int columns;
    std::int64_t rowTextInk;
    int rungs;
  };
  const std::vector<Case> cases = {
      {2, 2, 9750, 1},
      {2, 2, 9500, 0},
      {3, 2, 9500, 1},
      {2, 3, 9750, 2},
      {3, 3, 9375, 0},
      // With four lines or more the ladder starts lower the more lines there are.
      {4, 2, 9375, 1},
      {4, 2, 9250, 0},
      {4, 3, 9750, 3},
      {5, 2, 9250, 1},
      {5, 3, 9125, 0},
      {6, 2, 9125, 1},
      {7, 3, 9000, 1},
      {8, 2, 8750, 1},
      {8, 2, 9750, 7},
      // Both with four or more: the family with more lines counts.
      {4, 8, 8750, 1},
      {5, 4, 9250, 1},
      {4, 7, 8750, 0},
  };
  const ZoningState state = StateWithRegions(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns << ", " << c.rowTextInk);
    const TableDecision decision =
        EvaluateTableRules(state, ScoredText(c.rows, c.columns, c.rowTextInk), 0, {.index = 0});
    EXPECT_EQ(decision.accepted, c.rungs > 0);
    EXPECT_DOUBLE_EQ(decision.confidence, ConfidenceOfPoints(7 + c.rungs));
  }
}

TEST(EvaluateTableRules, AThickRuleEarnsAPointWhenTheLadderGivesNone) {
  // 0.9 of the ink in text explains too little for four by four lines.
  TableFigures thin = ScoredText(4, 4, 9000);
  EXPECT_FALSE(EvaluateTableRules(StateWithRegions(1), thin, 0, {.index = 0}).accepted);

  TableFigures thick = thin;
  thick.rowRules = {.ruleLineCount = 3, .ruleTotal = 6, .thinTotal = 2, .thinCount = 2};
  // All row lines alike.
  EXPECT_TRUE(EvaluateTableRules(StateWithRegions(1), thick, 0, {.index = 0}).accepted);
  // Three of four alike, but rules and text hold 0.1 + 0.9 of the ink.
  thick.rowPeaks.similarCount = 3;
  EXPECT_TRUE(EvaluateTableRules(StateWithRegions(1), thick, 0, {.index = 0}).accepted);

  // Four members of equal area make up for the row text's share of the ink without rules,
  // 9000 / 9610 and 9000 / 9700, below 0.9375. The point then needs rules and text to hold
  // 0.039 + 0.9 of all ink, not 0.03 + 0.9.
  ZoningState group = StateWithRegions(4);
  group.m_groupIds = {1, 1, 1, 1};
  thick.inkRest = 9610;
  EXPECT_TRUE(EvaluateTableRules(group, thick, 0, {.index = 0, .isGroup = true}).accepted);
  thick.inkRest = 9700;
  EXPECT_FALSE(EvaluateTableRules(group, thick, 0, {.index = 0, .isGroup = true}).accepted);
}

constexpr RuleFigures kOneThinRule{
    .ruleLineCount = 1, .ruleTotal = 1, .thinTotal = 1, .thinCount = 1};

// Vetoes on a candidate that has the points; the rows run along the text.
TEST(EvaluateTableRules, VetoesTextThatDoesNotSitInTheRules) {
  struct Case {
    const char* name;
    int rows;
    std::int64_t rowTextInk;  // 9750, 9500 and 9375 meet 3, 2 and 1 rungs with four lines.
    bool group;               // Of four members; it adds a point.
    bool groupAllText;
    void (*change)(TableFigures&);
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"rules only across the text", 4, 9750, false, false,
       [](TableFigures& f) { f.rowRules = {}; }, false},
      {"rules only across a group of text", 4, 9750, true, true,
       [](TableFigures& f) { f.rowRules = {}; }, false},
      {"rules only across a group not all text", 4, 9750, true, false,
       [](TableFigures& f) { f.rowRules = {}; }, true},
      {"no rule along, columns 2 lines apart", 4, 9750, true, false,
       [](TableFigures& f) {
         f.rowRules = {};
         f.columnPeaks.meanGap = 2;
       },
       false},
      {"no rule along, columns 3 lines apart", 4, 9750, true, false,
       [](TableFigures& f) {
         f.rowRules = {};
         f.columnPeaks.meanGap = 3;
       },
       true},
      {"columns touching", 4, 9750, false, false,
       [](TableFigures& f) { f.columnPeaks.meanGap = 0; }, false},
      {"columns 2 lines apart", 4, 9750, false, false,
       [](TableFigures& f) { f.columnPeaks.meanGap = 2; }, true},
      {"two columns 2 lines apart", 4, 9750, false, false,
       [](TableFigures& f) {
         f.columnPeaks.meanGap = 2;
         f.columnPeaks.peakCount = f.columnPeaks.similarCount = 2;
       },
       false},
      {"columns 2 lines apart without rules", 4, 9750, false, false,
       [](TableFigures& f) {
         f.columnPeaks.meanGap = 2;
         f.columnRules = {};
       },
       false},
      {"nine rows past one column rule", 9, 9750, true, false,
       [](TableFigures& f) {
         f.rowRules = {};
         f.columnRules = kOneThinRule;
       },
       false},
      {"eight rows past one column rule", 8, 9750, true, false,
       [](TableFigures& f) {
         f.rowRules = {};
         f.columnRules = kOneThinRule;
       },
       true},
      {"four rows over one rule, one point spare", 4, 9500, false, false,
       [](TableFigures& f) {
         f.rowRules = kOneThinRule;
         f.columnRules = {};
       },
       false},
      {"four rows over one rule, two points spare", 4, 9750, false, false,
       [](TableFigures& f) {
         f.rowRules = kOneThinRule;
         f.columnRules = {};
       },
       true},
      {"two rows over one rule, one point spare", 2, 9500, false, false,
       [](TableFigures& f) {
         f.rowRules = kOneThinRule;
         f.columnRules = {};
       },
       true},
      {"two rows over one rule, none spare", 2, 9375, false, false,
       [](TableFigures& f) {
         f.rowRules = kOneThinRule;
         f.columnRules = {};
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = StateWithRegions(4);
    if (c.group) state.m_groupIds = {1, 1, 1, 1};
    for (RegionRecord& region : state.m_regions) region.m_type = RegionClass::TEXT;
    if (c.group && !c.groupAllText) state.m_regions[3].m_type = RegionClass::PHOTO;
    TableFigures figures = ScoredText(c.rows, 4, c.rowTextInk);
    c.change(figures);
    EXPECT_EQ(EvaluateTableRules(state, figures, 0, {.index = 0, .isGroup = c.group}).accepted,
              c.accepted);
  }
}

TEST(EvaluateTableRules, VetoesARuledDrawingWithFewPointsSpare) {
  // Two rows over two rules and no column rule, with one point spare.
  TableFigures figures = ScoredText(2, 4, 9500);
  figures.rowRules = {.ruleLineCount = 2, .ruleTotal = 2, .thinTotal = 2, .thinCount = 2};
  figures.columnRules = {};
  ZoningState state = StateWithRegions(1);
  state.m_regions[0].m_scores[RegionClass::DRAWING] = 1;
  EXPECT_FALSE(EvaluateTableRules(state, figures, 0, {.index = 0}).accepted);
  state.m_regions[0].m_scores[RegionClass::TEXT] = 1;
  EXPECT_TRUE(EvaluateTableRules(state, figures, 0, {.index = 0}).accepted);
  state.m_regions[0].m_scores[RegionClass::TEXT] = 0;
  figures.rowPeaks.peakInk = figures.inkRest = 9750;  // Two points spare.
  EXPECT_TRUE(EvaluateTableRules(state, figures, 0, {.index = 0}).accepted);
}

}  // namespace
}  // namespace vesparol::zoning
