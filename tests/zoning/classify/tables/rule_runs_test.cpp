#include "zoning/classify/tables/rule_runs.h"

#include <gtest/gtest.h>

#include <vector>

#include "zoning/classify/tables/line_class_letters.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

// Rule runs of the given lengths, one empty line after each, in `lineCount` lines.
std::vector<LineClass> RuleRuns(const std::vector<int>& lengths, int lineCount) {
  std::vector<LineClass> classes;
  for (const int length : lengths) {
    classes.insert(classes.end(), length, R);
    classes.push_back(E);
  }
  classes.resize(lineCount, E);
  return classes;
}

struct RunLengthCase {
  const char* name;
  std::vector<int> rowRuns;
  std::vector<int> columnRuns;
  int expected;
};

// At 75 dpi a thin rule is 3 lines, the first guess 6 and the longest typical rule 9 lines.
TEST(EstimateTypicalRunLength, FindsThePeakOfTheRunLengths) {
  const std::vector<RunLengthCase> cases = {
      {"fewer than six runs keep the guess", {8, 8, 8}, {8, 8}, 6},
      {"no run longer than the guess", {6, 6, 6, 6}, {5, 5, 5}, 6},
      {"eight of 7 and two of 8: the peak at 7 falls to 8", {7, 7, 7, 7, 7, 7, 7, 7}, {8, 8}, 8},
      // Only with the rising flank of 6 does the peak hold enough runs: 3 + 4 + 1 of 10.
      {"the rising flank counts", {7, 7, 7, 7, 6, 6, 6}, {8, 3, 3}, 8},
      // The peak lies on the longest length; nothing lies to its right.
      {"peak at the longest run", {8, 8, 8, 8, 8, 8}, {7}, 8},
      {"runs spread too widely", {7, 7, 8, 8, 3, 3}, {2, 2, 1, 1}, 6},
  };
  for (const RunLengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EstimateTypicalRunLength(75, RuleRuns(c.rowRuns, 100), RuleRuns(c.columnRuns, 100)),
              c.expected);
  }
}

TEST(EstimateTypicalRunLength, ShortFamiliesLimitTheThickness) {
  // With 40 column lines the limit is 5, below the guess of 6.
  EXPECT_EQ(
      EstimateTypicalRunLength(75, RuleRuns({7, 7, 7, 7, 7, 7, 7, 7}, 100), RuleRuns({8, 8}, 40)),
      6);
}

struct LineRunsCase {
  const char* name;
  std::vector<LineClass> classes;
  std::vector<LineClass> expected;
};

// With the typical length 6 and 75 dpi (a thin rule 3 lines).
TEST(MeasureLineRuns, DemotesRulesInsideRegularText) {
  const std::vector<LineRunsCase> cases = {
      {"five groups alike at one pitch",
       {D, D, R, D, E, E, D, D, R, D, E, E, D, D, R, D, E, E, D, D, R, D, E, E, D, R, D, D},
       {D, D, D, D, E, E, D, D, D, D, E, E, D, D, D, D, E, E, D, D, D, D, E, E, D, D, D, D}},
      {"one block taller than a rule, its rule next to text",
       {S, D, R, R, S, S, S, S},
       {S, D, D, D, S, S, S, S}},
      {"one block whose rules border only sparse lines",
       {S, S, R, R, S, S, S, S},
       {S, S, R, R, S, S, S, S}},
      {"one block no taller than a rule", {D, R, R, D, D, D}, {D, R, R, D, D, D}},
      {"rules at uneven spacing",
       {R, R, E, R, R, E, E, E, E, E, E, E, E, E, E, E, E, E, E, R, R},
       {R, R, E, R, R, E, E, E, E, E, E, E, E, E, E, E, E, E, E, R, R}},
  };
  for (const LineRunsCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<LineClass> classes = c.classes;
    MeasureLineRuns(75, 6, classes);
    EXPECT_EQ(classes, c.expected);
  }
}

TEST(MeasureClassRuns, SumsTheRunsAndTheirThinOnes) {
  const auto records = Lines({0.9, 0.1, 0.8, 0.8, 0.8, 0.8, 0.8, 0.1, 0.2, 0.7, 0.6});
  const std::vector<LineClass> classes = {R, E, R, R, R, R, R, E, D, R, R};
  const RuleFigures figures = MeasureClassRuns(2, classes, records);
  EXPECT_EQ(figures.ruleLineCount, 3);
  EXPECT_EQ(figures.longestRun, 5);
  EXPECT_EQ(figures.ruleTotal, 8);
  EXPECT_EQ(figures.thinCount, 2);
  EXPECT_EQ(figures.thinTotal, 3);
  EXPECT_EQ(figures.thinInk, 90 + 70 + 60);
}

}  // namespace
}  // namespace vesparol::zoning
