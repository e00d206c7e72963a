/*
 * Checks how runs of rule lines in a table's rows and columns are measured, and how classes that
 * do not fit their surroundings are corrected. Each direction is a vector of line classes, written
 * in single letters, with ink shares beside it where a call also reads line records. One estimate
 * of the typical run length draws on both directions; the correcting calls take such a length as a
 * parameter and rewrite the classes in place. The last test checks the figures summed from the
 * runs.
 */
#include "zoning/classify/rule_runs.h"

#include <gtest/gtest.h>

#include <vector>

#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

constexpr LineClass E = LineClass::LINE_EMPTY;
constexpr LineClass R = LineClass::LINE_RULE;
constexpr LineClass D = LineClass::LINE_DENSE;
constexpr LineClass S = LineClass::LINE_SPARSE;

// Rule runs of the given lengths, one empty line after each, in `lineCount` lines.
std::vector<LineClass> RuleRuns(const std::vector<int>& lengths, int lineCount) {
  // Without the empty line two neighbouring runs would read as one. {8, 8} gives eight rules, an
  // empty line, eight rules and an empty line: 18 lines before padding.
  std::vector<LineClass> classes;
  for (const int length : lengths) {
    classes.insert(classes.end(), length, R);
    classes.push_back(E);
  }
  // Pads with empty lines, but would cut off the tail if the runs needed more than `lineCount`.
  // The longest list used, eight runs of 7, takes 64 of its 100 lines, and {8, 8} takes 18 of 40.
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
  // Runs of both directions are pooled. The first case has 3 + 2 = 5 runs, one short of six. The
  // last has ten, but only the four of 7 and 8 lines exceed the guess, too few to replace it.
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

// The run lists are those of the third case above, which yields 8 when both directions have 100
// lines. Only the column line count differs, so the 6 shows the limit at work.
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
  // In the first case groups of four lines start every six lines, and their rules turn dense
  // whether they lie third in the group or, as in the last one, second. The single blocks depend
  // on height and surroundings: eight lines exceed the typical 6, so a rule beside a dense line is
  // demoted, while a block of exactly six lines keeps its rule although it touches dense lines.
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
    // MeasureLineRuns rewrites the vector it is given and the cases are const, so each needs a
    // working copy.
    std::vector<LineClass> classes = c.classes;
    MeasureLineRuns(75, 6, classes);
    EXPECT_EQ(classes, c.expected);
  }
}

// `typicalLength` caps how long a bridged or widened run may become. `shares` stays empty in the
// gap test, which derives the shares from the classes.
struct BridgeCase {
  const char* name;
  int typicalLength;
  std::vector<double> shares;
  std::vector<LineClass> classes;
  std::vector<LineClass> expected;
};

// Rule lines at 0.9, the others at 0.1: no neighbour carries half a rule's ink.
std::vector<double> RuleShares(const std::vector<LineClass>& classes) {
  std::vector<double> shares;
  for (const LineClass type : classes) shares.push_back(type == R ? 0.9 : 0.1);
  return shares;
}

TEST(BridgeClassRunGaps, ClosesOneLineGapsInsideARule) {
  // The first case merges 2 + 1 + 2 = 5 lines, within the typical 6. In the third, 2 + 1 + 4 = 7
  // would exceed it, so the gap stays open although the run before it has only two lines.
  const std::vector<BridgeCase> cases = {
      {"a one-line gap closes", 6, {}, {R, R, E, R, R, E, E, E, E}, {R, R, R, R, R, E, E, E, E}},
      {"not after a run longer than 4",
       6,
       {},
       {R, R, R, R, R, E, R, R, E},
       {R, R, R, R, R, E, R, R, E}},
      {"not when the merged run is longer than 6",
       6,
       {},
       {R, R, E, R, R, R, R, E, E},
       {R, R, E, R, R, R, R, E, E}},
  };
  for (const BridgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto records = Lines(RuleShares(c.classes));
    std::vector<LineClass> rows = c.classes;
    // Rows and columns get the same lines, since one call has to correct both directions alike.
    std::vector<LineClass> columns = c.classes;
    BridgeClassRunGaps(c.typicalLength, records, rows, records, columns);
    EXPECT_EQ(rows, c.expected);
    EXPECT_EQ(columns, c.expected);
  }
}

TEST(BridgeClassRunGaps, WidensAThinRuleOverItsInkedNeighbours) {
  const std::vector<double> rule = {0.1, 0.1, 0.1, 0.5, 0.9, 0.5, 0.1, 0.1, 0.1};
  const std::vector<LineClass> lone = {D, D, D, D, R, D, D, D, D};
  // Half of 0.9 is 0.45, so neighbours at 0.5 join and those at 0.4 do not. Joining both makes a
  // run of three, which a typical length of 3 allows and one of 2 forbids.
  const std::vector<BridgeCase> cases = {
      {"neighbours with half its ink join", 3, rule, lone, {D, D, D, R, R, R, D, D, D}},
      {"not beyond the typical length", 2, rule, lone, lone},
      {"not over fainter neighbours", 3, {0.1, 0.1, 0.1, 0.4, 0.9, 0.4, 0.1, 0.1, 0.1}, lone, lone},
      {"one side only",
       3,
       {0.1, 0.1, 0.1, 0.1, 0.9, 0.5, 0.1, 0.1, 0.1},
       lone,
       {D, D, D, D, R, R, D, D, D}},
      // Two lines from either end the reach runs to the end; of the five lines the inkiest
      // three that start before the rule win: 60 + 90 + 60 against 50 + 60 + 90.
      {"near both ends, the inkiest window",
       3,
       {0.5, 0.6, 0.9, 0.6, 0.5},
       {D, D, R, D, D},
       {D, R, R, R, D}},
  };
  for (const BridgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto records = Lines(c.shares);
    std::vector<LineClass> rows = c.classes;
    // Columns without a rule leave the rows as the only subject. They still have one class per
    // record, because the same records serve both directions.
    std::vector<LineClass> columns(c.classes.size(), E);
    BridgeClassRunGaps(c.typicalLength, records, rows, records, columns);
    EXPECT_EQ(rows, c.expected);
  }
}

struct NeighbourCase {
  const char* name;
  int typicalLength;
  std::vector<double> shares;
  std::vector<LineClass> classes;
  bool demoted;
};

TEST(ReclassifyRunByNeighbours, DemotesARuleThatIsTwoTextLines) {
  const std::vector<double> dip = {0.3, 0.3, 0.9, 0.7, 0.9, 0.9, 0.3, 0.3};
  const std::vector<LineClass> flanked = {D, D, R, R, R, R, D, D};
  const std::vector<NeighbourCase> cases = {
      {"a dip inside, two text lines on each side", 6, dip, flanked, true},
      {"no dip", 6, {0.3, 0.3, 0.9, 0.9, 0.9, 0.9, 0.3, 0.3}, flanked, false},
      {"a dip at the last inner line", 6, {0.3, 0.3, 0.9, 0.9, 0.7, 0.9, 0.3, 0.3}, flanked, true},
      {"shorter than the typical rule with its text", 9, dip, flanked, false},
  };
  for (const NeighbourCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto records = Lines(c.shares);
    std::vector<LineClass> rows = c.classes;
    std::vector<LineClass> columns(c.classes.size(), E);
    ReclassifyRunByNeighbours(c.typicalLength, records, rows, records, columns);
    // These are the two ends of the run, so a demotion that stops short of either one shows.
    EXPECT_EQ(rows[2], c.demoted ? D : R);
    EXPECT_EQ(rows[5], c.demoted ? D : R);
  }
}

TEST(ReclassifyRunByNeighbours, KeepsARuleWithMoreTextAroundThanItsLength) {
  // Four text lines before a rule of three.
  const auto records = Lines({0.3, 0.3, 0.3, 0.3, 0.9, 0.7, 0.9, 0.3});
  // The dip and the 3 + 5 = 8 lines against a typical length of 3 resemble the demoted cases
  // above; what differs is the text, which outnumbers the rule's own lines.
  std::vector<LineClass> rows = {D, S, D, D, R, R, R, D};
  std::vector<LineClass> columns(rows.size(), E);
  ReclassifyRunByNeighbours(3, records, rows, records, columns);
  EXPECT_EQ(rows[5], R);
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
