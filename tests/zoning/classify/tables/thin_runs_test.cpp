#include "zoning/classify/tables/thin_runs.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "zoning/classify/tables/line_class_letters.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

struct BoundaryCase {
  const char* name;
  std::vector<double> shares;  // Lines 0 and the last are the outside, the rest the run.
  bool accepted;
};

// Points: inside share, inside peak, their sum, and the outside against the inside, 2 or 1 each;
// 6 promote.
TEST(ScoreBoundaryCandidate, PromotesARunWhoseInkStandsOut) {
  const std::vector<BoundaryCase> cases = {
      {"all five tests at full marks: 10", {0.1, 0.5, 0.1}, true},
      {"high inside, outside 0.6 of it: 2 + 2 + 2 = 6", {0.3, 0.5, 0.3}, true},
      {"inside share 0.45, peak 0.45: 2 + 1 + 2 = 5", {0.3, 0.45, 0.3}, false},
      {"share 0.32 and peak 0.42 over two lines: 1 + 1 + 1 = 3", {0.3, 0.42, 0.22, 0.3}, false},
  };
  for (const BoundaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.shares.size());
    EXPECT_EQ(ScoreBoundaryCandidate(Lines(c.shares), {0, n}, {1, n - 1}, {0, n}), c.accepted);
  }
}

TEST(ScoreBoundaryCandidate, LinesOutsideTheSpanDoNotCount) {
  // Clipped to the span [1, 3) the outside is line 2 alone, at 0.1.
  EXPECT_TRUE(ScoreBoundaryCandidate(Lines({0.5, 0.5, 0.1, 0.5}), {1, 3}, {1, 2}, {0, 4}));
}

// At 75 dpi a thin run is at most 3 lines.
TEST(RefineThinLineRuns, WidensAOneLineRuleToTheSharpestEdgesOfItsHalo) {
  const auto rows = Lines({0.1, 0.1, 0.2, 0.7, 0.9, 0.7, 0.2, 0.1, 0.1, 0.1, 0.1, 0.1});
  std::vector<LineClass> rowClasses = {S, S, D, D, R, D, D, S, S, S, S, S};
  std::vector<LineClass> columnClasses;
  RefineThinLineRuns(75, {.rows = rows, .rowSpan = {0, 12}}, rowClasses, columnClasses);
  // The ink rises most from line 2 to 3 and falls most from line 5 to 6.
  EXPECT_EQ(rowClasses, (std::vector<LineClass>{S, S, D, R, R, R, D, S, S, S, S, S}));
}

// A run widened onto a rule line that touches it keeps the inkier of the two border lines.
TEST(RefineThinLineRuns, DemotesTheWeakerOfTwoTouchingRuleLines) {
  struct Case {
    const char* name;
    std::vector<double> shares;
    std::vector<LineClass> classes;
    std::vector<LineClass> expected;
  };
  const std::vector<Case> cases = {
      // The fall from line 2 to 3 ends the run [1, 2) at 3, next to the rule on line 3, which
      // has less ink than line 2.
      {"the line after the run",
       {0.1, 0.9, 0.8, 0.2, 0.1, 0.1, 0.1, 0.1},
       {S, R, D, R, E, E, E, E},
       {S, R, R, D, E, E, E, E}},
      // The rise from line 3 to 4 starts the run [5, 6) at 4, next to the thick rule ending on
      // line 3, which has less ink than line 4 but is the one that gives way.
      {"the line before the run",
       {0.9, 0.9, 0.9, 0.2, 0.8, 0.9, 0.1, 0.0},
       {R, R, R, R, D, R, S, E},
       {R, R, R, D, R, R, S, E}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = Lines(c.shares);
    std::vector<LineClass> rowClasses = c.classes;
    std::vector<LineClass> columnClasses;
    RefineThinLineRuns(75, {.rows = rows, .rowSpan = {0, 8}}, rowClasses, columnClasses);
    EXPECT_EQ(rowClasses, c.expected);
  }
}

TEST(RefineThinLineRuns, LeavesThickRulesAlone) {
  const auto columns = Lines({0.1, 0.2, 0.9, 0.9, 0.9, 0.9, 0.2, 0.1});
  const std::vector<LineClass> before = {S, D, R, R, R, R, D, S};
  std::vector<LineClass> columnClasses = before;
  std::vector<LineClass> rowClasses;
  RefineThinLineRuns(75, {.columns = columns, .columnSpan = {0, 8}}, rowClasses, columnClasses);
  EXPECT_EQ(columnClasses, before);
}

// At 25 dpi an inch is 25 lines and a thin run 1 line.
class ScoreRunBoundariesTest : public ::testing::Test {
 protected:
  ScoreRunBoundariesTest() : rows(Lines(std::vector<double>(30, 0.1))) {
    rows[10] = {.m_nonBackground = 100, .m_foreground = 50, .m_ratio = 0.5};
    rowClasses[9] = S;
    rowClasses[10] = D;
    rowClasses[11] = S;
  }

  std::vector<ProfileLineStats> rows;
  std::vector<ProfileLineStats> columns = Lines(std::vector<double>(30, 0.0));
  std::vector<LineClass> rowClasses = std::vector<LineClass>(30, E);
  std::vector<LineClass> columnClasses = std::vector<LineClass>(30, E);
};

TEST_F(ScoreRunBoundariesTest, PromotesAThinDenseRunAboveFaintLines) {
  ScoreRunBoundaries(25, {rows, {0, 30}, columns, {0, 30}}, rowClasses, columnClasses);
  EXPECT_EQ(rowClasses[10], R);
  EXPECT_EQ(rowClasses[9], S);
  EXPECT_EQ(rowClasses[11], S);
}

TEST_F(ScoreRunBoundariesTest, PromotesNothingWhenASpanIsShorterThanAnInch) {
  ScoreRunBoundaries(25, {rows, {0, 30}, columns, {0, 24}}, rowClasses, columnClasses);
  EXPECT_EQ(rowClasses[10], D);
}

// At 50 dpi an inch is 50 lines and a thin run 2 lines, with a halo of 2 lines to each side.
std::vector<ProfileLineStats> FaintLines(const std::vector<std::pair<int, double>>& inked) {
  std::vector<ProfileLineStats> lines = Lines(std::vector<double>(60, 0.0));
  for (const auto& [line, share] : inked) lines[line] = Lines({share}).front();
  return lines;
}

TEST(ScoreRunBoundaries, WidensARunToTheSteepestRiseBeforeScoringIt) {
  const auto rows = FaintLines({{9, 0.5}, {10, 0.6}, {11, 0.1}});
  std::vector<LineClass> rowClasses(60, E);
  rowClasses[9] = S;
  rowClasses[10] = D;
  rowClasses[11] = S;
  std::vector<LineClass> columnClasses(60, E);
  ScoreRunBoundaries(50, {rows, {0, 60}, FaintLines({}), {0, 60}}, rowClasses, columnClasses);
  // The ink rises most from line 8 to 9: the run [9, 11) holds 0.55 against 0.1 around it.
  EXPECT_EQ(rowClasses[8], E);
  EXPECT_EQ(rowClasses[9], R);
  EXPECT_EQ(rowClasses[10], R);
  EXPECT_EQ(rowClasses[11], S);
}

TEST(ScoreRunBoundaries, ResumesAtTheEndOfTheSparseHaloNotOfTheWidenedRun) {
  // The run [10, 11) falls most from line 12 to 13 and is widened to [10, 13) over the dense
  // line 12, but the ink of line 9 outside matches its peak: 0 + 2 + 1 + 2 + 0 points. The
  // search goes on at line 12, the end of its sparse halo, and promotes that line alone: 10
  // points.
  const auto rows = FaintLines({{9, 0.5}, {10, 0.1}, {11, 0.1}, {12, 0.5}});
  std::vector<LineClass> rowClasses(60, E);
  rowClasses[10] = D;
  rowClasses[11] = S;
  rowClasses[12] = D;
  rowClasses[13] = S;
  std::vector<LineClass> columnClasses(60, E);
  ScoreRunBoundaries(50, {rows, {0, 60}, FaintLines({}), {0, 60}}, rowClasses, columnClasses);
  EXPECT_EQ(rowClasses[10], D);
  EXPECT_EQ(rowClasses[11], S);
  EXPECT_EQ(rowClasses[12], R);
}

}  // namespace
}  // namespace vesparol::zoning
