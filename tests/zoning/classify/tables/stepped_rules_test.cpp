#include "zoning/classify/tables/stepped_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "zoning/classify/tables/line_class_letters.h"

namespace vesparol::zoning {
namespace {

using ::testing::ElementsAreArray;

// The longest run of a line: where it starts and how long it is; ink and share as given.
struct Run {
  int start = 0;
  int length = 0;
  int foreground = 0;
  double ratio = 0.35;
};

std::vector<ProfileLineStats> Lines(int count, const std::vector<std::pair<int, Run>>& runs) {
  std::vector<ProfileLineStats> records(count);
  for (const auto& [line, run] : runs) {
    records[line].m_longestRunStart = run.start;
    records[line].m_longestRun = run.length;
    records[line].m_foreground = run.foreground > 0 ? run.foreground : run.length;
    records[line].m_ratio = run.ratio;
  }
  return records;
}

// The row lines are classed, the column lines stand for the line length only.
std::vector<LineClass> ScanRows(int unit, const std::vector<ProfileLineStats>& rows,
                                int columnCount, std::vector<LineClass> classes) {
  const std::vector<ProfileLineStats> columns(columnCount);
  std::vector<LineClass> columnClasses(columnCount, E);
  ScanSteppedLines(unit, rows, columns, classes, columnClasses);
  EXPECT_THAT(columnClasses, ::testing::Each(E));
  return classes;
}

// At 10 dpi a seed needs a run of an inch, 10 pixels, and the search reaches one line further.
TEST(SteppedRules, AStaircaseAcrossTheCandidateBecomesOneRule) {
  // Three runs of 14 over 40 columns, each starting a pixel before the last one ended: 40 covered.
  const std::vector<ProfileLineStats> rows =
      Lines(10, {{3, {0, 14}}, {4, {13, 14}}, {5, {26, 14}}});
  EXPECT_THAT(ScanRows(10, rows, 40, std::vector<LineClass>(10, D)),
              ElementsAreArray({D, D, D, R, R, R, D, D, D, D}));
  // Falling the other way round.
  const std::vector<ProfileLineStats> falling =
      Lines(10, {{3, {26, 14}}, {4, {13, 14}}, {5, {0, 14}}});
  EXPECT_THAT(ScanRows(10, falling, 40, std::vector<LineClass>(10, D)),
              ElementsAreArray({D, D, D, R, R, R, D, D, D, D}));
}

TEST(SteppedRules, HalfTheLineTakesFourInches) {
  // 17 + 16 + 17 = 50 pixels covered: half of 100 columns over four inches is a rule, half of 60
  // columns over three inches is not.
  const std::vector<ProfileLineStats> wide =
      Lines(10, {{3, {0, 17}}, {4, {16, 17}}, {5, {32, 18}}});
  EXPECT_THAT(ScanRows(10, wide, 100, std::vector<LineClass>(10, D)),
              ElementsAreArray({D, D, D, R, R, R, D, D, D, D}));
  const std::vector<ProfileLineStats> narrow =
      Lines(10, {{3, {0, 10}}, {4, {9, 11}}, {5, {19, 11}}});
  EXPECT_THAT(ScanRows(10, narrow, 60, std::vector<LineClass>(10, D)),
              ElementsAreArray(std::vector<LineClass>(10, D)));
}

TEST(SteppedRules, ALongRunWithoutStepsIsARuleAlone) {
  // 28 of 40 columns; the short runs beside it lie within it, so nothing steps.
  const std::vector<ProfileLineStats> rows = Lines(8, {{3, {10, 2}}, {4, {5, 28}}, {5, {10, 2}}});
  EXPECT_THAT(ScanRows(10, rows, 40, std::vector<LineClass>(8, D)),
              ElementsAreArray({D, D, D, D, R, D, D, D}));
  // 27 of 40 is too little.
  const std::vector<ProfileLineStats> shorter =
      Lines(8, {{3, {10, 2}}, {4, {5, 26}}, {5, {10, 2}}});
  EXPECT_THAT(ScanRows(10, shorter, 40, std::vector<LineClass>(8, D)),
              ElementsAreArray(std::vector<LineClass>(8, D)));
}

// A line without a run starts at 0 and so steps up to any run beside it: the empty line joins
// the rule.
TEST(SteppedRules, AnEmptyLineBeforeALongRunStepsUpToIt) {
  const std::vector<ProfileLineStats> rows = Lines(8, {{4, {5, 28}}});
  EXPECT_THAT(ScanRows(10, rows, 40, std::vector<LineClass>(8, D)),
              ElementsAreArray({D, D, D, R, R, D, D, D}));
}

struct TidyCase {
  const char* name;
  int foreground;
  double ratio;
  std::vector<LineClass> classes;
};

// Line 2 is a rule already when the staircase on lines 3 to 5 is found; line 3 holds 14 ink
// pixels at a share of 0.35.
TEST(SteppedRules, OfTwoTouchingRulesTheWeakerGivesWayUnlessNearlyFull) {
  const TidyCase cases[] = {
      {"the staircase line is weaker", 40, 0.9, {D, D, R, D, R, R, D, D, D, D}},
      {"the old rule is weaker but full", 5, 0.7, {D, D, R, R, R, R, D, D, D, D}},
      {"the old rule is weaker", 5, 0.5, {D, D, D, R, R, R, D, D, D, D}},
  };
  for (const TidyCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ProfileLineStats> rows = Lines(10, {{3, {0, 14}}, {4, {13, 14}}, {5, {26, 14}}});
    rows[2].m_foreground = c.foreground;
    rows[2].m_ratio = c.ratio;
    std::vector<LineClass> classes(10, D);
    classes[2] = R;
    EXPECT_THAT(ScanRows(10, rows, 40, classes), ElementsAreArray(c.classes));
  }
}

// At 38 dpi the search reaches two lines beyond the seeds. Lines 3 to 6 zigzag: up, down, up.
// The seeds of lines 3 to 5 keep the first rise, lines 3 and 4, of the rising flags on lines 3 to
// 6; the walk then seeds at line 5 and keeps the second rise, lines 5 and 6. Line 4, as full as
// line 5 but at a share of 0.5, then gives way.
TEST(SteppedRules, AStaircaseThatTurnsBackIsCutWhereItTurns) {
  const std::vector<ProfileLineStats> rows = Lines(10, {{3, {0, 40, 40, 0.5}},
                                                        {4, {39, 40, 40, 0.5}},
                                                        {5, {0, 40, 40, 0.5}},
                                                        {6, {39, 40, 40, 0.5}}});
  EXPECT_THAT(ScanRows(38, rows, 80, std::vector<LineClass>(10, D)),
              ElementsAreArray({D, D, D, R, D, R, R, D, D, D}));
}

}  // namespace
}  // namespace vesparol::zoning
