/*
 * Checks how runs of rule lines are closed, widened or turned into text, on short hand-written
 * lists of line classes. Each case pairs one class per line with an ink share per line, which
 * Lines turns into the records that both functions read next to the classes. The functions change
 * the class lists in place, so each case works on copies and compares these afterwards. Row and
 * column families go in together, and a family filled with E holds no rule, which leaves the rows
 * as the one under test.
 */
#include "zoning/classify/tables/rule_widening.h"

#include <gtest/gtest.h>

#include <vector>

#include "zoning/classify/tables/line_class_letters.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

struct BridgeCase {
  const char* name;
  int typicalLength;
  // One share per line, in step with classes; the gap cases leave it empty because their shares
  // are derived from the classes.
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
    // Both families get the same input, so a gap closed in only one of them fails the test.
    std::vector<LineClass> columns = c.classes;
    BridgeClassRunGaps(c.typicalLength, records, rows, records, columns);
    EXPECT_EQ(rows, c.expected);
    EXPECT_EQ(columns, c.expected);
  }
}

TEST(BridgeClassRunGaps, WidensAThinRuleOverItsInkedNeighbours) {
  // Half the ink of the rule at 0.9 is 0.45: neighbours at 0.5 join, those at 0.4 do not.
  const std::vector<double> rule = {0.1, 0.1, 0.1, 0.5, 0.9, 0.5, 0.1, 0.1, 0.1};
  const std::vector<LineClass> lone = {D, D, D, D, R, D, D, D, D};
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
    // The first and last line of the run stand for the whole of it.
    EXPECT_EQ(rows[2], c.demoted ? D : R);
    EXPECT_EQ(rows[5], c.demoted ? D : R);
  }
}

TEST(ReclassifyRunByNeighbours, KeepsARuleWithMoreTextAroundThanItsLength) {
  // Four text lines before a rule of three.
  const auto records = Lines({0.3, 0.3, 0.3, 0.3, 0.9, 0.7, 0.9, 0.3});
  std::vector<LineClass> rows = {D, S, D, D, R, R, R, D};
  std::vector<LineClass> columns(rows.size(), E);
  ReclassifyRunByNeighbours(3, records, rows, records, columns);
  EXPECT_EQ(rows[5], R);
}

}  // namespace
}  // namespace vesparol::zoning
