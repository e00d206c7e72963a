/*
 * Scores a measured candidate by two separate point sets, one for text without thin rules and one
 * for text with them. The first counts how many of nine equal tests hold. The second starts from a
 * ladder on the explained ink, adds weighted tests and may end with a bonus for a complete grid.
 * That bonus has to come last, because its minimum is tested against the finished sum.
 */
#include "zoning/classify/tables/table_point_sets.h"

#include <algorithm>
#include <array>

namespace vesparol::zoning {
namespace {

// ---- Text without thin rules.

constexpr double kExplainedTwoByTwo = 0.9375;
constexpr double kExplainedTwoByThree = 0.9125;
constexpr double kExplainedOther = 0.875;
constexpr double kMinCoverageA = 0.5;
constexpr int kMinSimilarLinesA = 2;

double ExplainedLevelA(const TableMeasures& measures) {
  const int fewer = std::min(RowCount(measures), ColumnCount(measures));
  const int more = std::max(RowCount(measures), ColumnCount(measures));
  // The order of the counts does not matter: 2 rows by 3 columns and 3 by 2 both need 0.9125. A
  // count below 2 falls through to the last level.
  if (fewer == 2 && more == 2) return kExplainedTwoByTwo;
  if (fewer == 2 && more == 3) return kExplainedTwoByThree;
  return kExplainedOther;
}

bool TextExplainsTheInk(const TableMeasures& measures) {
  return measures.explainedInk >= ExplainedLevelA(measures);
}
bool AcrossTextHoldsTheInk(const TableMeasures& measures) {
  return measures.acrossTextInkShare >= ExplainedLevelA(measures);
}
bool IsSingleRegion(const TableMeasures& measures) { return !measures.isGroup; }
bool RowsAndColumnsCoverHalf(const TableMeasures& measures) {
  return measures.coverage >= kMinCoverageA;
}
bool RowsCoverTheirGrid(const TableMeasures& measures) {
  return measures.rowCover >= ByCount(RowCount(measures)).minCover;
}
bool ColumnsCoverTheirGrid(const TableMeasures& measures) {
  return measures.columnCover >= ByCount(ColumnCount(measures)).minCover;
}
bool AlongTextHoldsTheInk(const TableMeasures& measures) {
  return measures.alongTextInkShare >= ByCount(measures.along.peaks.peakCount).minAlongTextInkA;
}
// At unit 300, four across lines need a smallest gap of at least 25 pixels and a mean gap of at
// least 30.
bool AcrossLinesWellApart(const TableMeasures& measures) {
  const CountThresholds& thresholds = ByCount(measures.across.peaks.peakCount);
  return measures.across.peaks.minimumGap >= measures.steps.*thresholds.minAcrossGapA &&
         measures.across.peaks.meanGap >= measures.steps.*thresholds.minAcrossMeanGapA;
}
// One line may differ once there are three: 5 lines need 4 alike, while 2 lines need both.
bool AlongLinesAlike(const TableMeasures& measures) {
  return measures.along.peaks.similarCount >=
         std::max(kMinSimilarLinesA, measures.along.peaks.peakCount - 1);
}

using Test = bool (*)(const TableMeasures&);

constexpr std::array<Test, 9> kSetA{
    TextExplainsTheInk,      AcrossTextHoldsTheInk, IsSingleRegion,
    RowsAndColumnsCoverHalf, RowsCoverTheirGrid,    ColumnsCoverTheirGrid,
    AlongTextHoldsTheInk,    AcrossLinesWellApart,  AlongLinesAlike,
};

// ---- Text with thin rules.

struct Rung {
  int minLines;  // Of the family with more text lines.
  double minExplained;
};

// One point for each rung met; with more text lines the ladder starts lower.
constexpr std::array<Rung, 1> kLadderTwo{{{0, 0.975}}};
constexpr std::array<Rung, 2> kLadderThree{{{0, 0.95}, {0, 0.975}}};
// Six lines explaining 0.93 meet the rungs for 6 and 5 lines and earn 2 points; four lines can
// meet only the last three rungs.
constexpr std::array<Rung, 7> kLadderMany{{
    {8, 0.875},
    {7, 0.9},
    {6, 0.9125},
    {5, 0.925},
    {0, 0.9375},
    {0, 0.95},
    {0, 0.975},
}};

template <std::size_t N>
int RungsMet(const std::array<Rung, N>& ladder, int lines, double explained) {
  return static_cast<int>(std::count_if(ladder.begin(), ladder.end(), [&](const Rung& rung) {
    return lines >= rung.minLines && explained >= rung.minExplained;
  }));
}

// The larger count picks the ladder, so 2 rows by 5 columns climb kLadderMany, for at most 4
// points.
int ClimbExplainedInkLadder(const TableMeasures& measures) {
  const int more = std::max(RowCount(measures), ColumnCount(measures));
  if (more >= 4) return RungsMet(kLadderMany, more, measures.explainedInk);
  if (more == 3) return RungsMet(kLadderThree, more, measures.explainedInk);
  return RungsMet(kLadderTwo, more, measures.explainedInk);
}

// Takes the smaller count, unlike the ladder: 2 by 5 needs 0.975, 4 by 6 needs 0.9375.
double InkLevel(const TableMeasures& measures) {
  return ByCount(std::min(RowCount(measures), ColumnCount(measures))).inkLevelB;
}

bool HasThickRule(const TableMeasures& measures) {
  return measures.rows.rules.thinCount < measures.rows.rules.ruleLineCount ||
         measures.columns.rules.thinCount < measures.columns.rules.ruleLineCount;
}

// Thick rules take ink the text cannot explain; then alike text lines, or text and rules
// together holding the ink, make up for it.
int ScoreExplainedInk(const TableMeasures& measures) {
  const int rungs = ClimbExplainedInkLadder(measures);
  if (rungs > 0 || !HasThickRule(measures)) return rungs;
  if (measures.along.peaks.similarCount == measures.along.peaks.peakCount) return 1;
  // With three lines in the smaller direction the level is 0.95, so 0.4 in rules and 0.56 in along
  // text earn the point.
  return measures.lineInkShare + measures.alongTextInkShare >= InkLevel(measures) ? 1 : 0;
}

constexpr double kMinCoverageB = 0.6;
constexpr double kComparableMembersShare = 0.25;
constexpr double kFewComparableMembersShare = 0.5;

bool RowsAndColumnsCoverMost(const TableMeasures& measures) {
  return measures.coverage >= kMinCoverageB;
}
bool AcrossLinesApart(const TableMeasures& measures) {
  return measures.across.peaks.meanGap >=
         measures.steps.*ByCount(measures.across.peaks.peakCount).minAcrossMeanGapB;
}
// When thin rules are at least as many as the lines, only thinTotal has to be beaten: a widthSum
// of 100 passes against a ruleTotal of 120 if 6 thin rules take 20 and there are 5 lines.
bool AlongTextOutweighsRules(const TableMeasures& measures) {
  const PeakFigures& peaks = measures.along.peaks;
  const RuleFigures& rules = measures.along.rules;
  if (peaks.widthSum > rules.ruleTotal) return true;
  return peaks.peakCount <= rules.thinCount && peaks.widthSum > rules.thinTotal;
}
// The levels of 0.9 for 2 lines and 0.8 for 3 demand all of them; 4 lines pass with 3 alike, as
// 0.75 >= 0.7.
bool AlongLinesMostlyAlike(const TableMeasures& measures) {
  return measures.alongSimilarShare >= ByCount(measures.along.peaks.peakCount).minAlongSimilarB;
}
bool AlongTextHoldsTheRest(const TableMeasures& measures) {
  return measures.alongTextInkRest >= InkLevel(measures);
}
// A single region has share 1 and so passes neither this test nor the next. The two exclude each
// other, so a group earns 2 points or 1, not 3.
bool ManyComparableMembers(const TableMeasures& measures) {
  return measures.largestShare < kComparableMembersShare;
}
bool SomeComparableMembers(const TableMeasures& measures) {
  return measures.largestShare >= kComparableMembersShare &&
         measures.largestShare < kFewComparableMembersShare;
}

struct Scored {
  Test test;
  int points;
};

constexpr std::array<Scored, 9> kSetB{{
    {RowsAndColumnsCoverMost, 1},
    {RowsCoverTheirGrid, 1},
    {ColumnsCoverTheirGrid, 1},
    {AcrossLinesApart, 1},
    {AlongTextOutweighsRules, 1},
    {AlongLinesMostlyAlike, 1},
    {AlongTextHoldsTheRest, 1},
    {ManyComparableMembers, 2},
    {SomeComparableMembers, 1},
}};

constexpr int kGridBonusMinPoints = 4;
constexpr int kLeastGridBonusLines = 4;  // Text lines in each direction.
constexpr int kGridBonusCap = 8;

// Rules between all text rows and all text columns, and around them.
bool IsFullGrid(const TableMeasures& measures) {
  // Equality is exact: 4 text rows need 5 row rules, so a grid without its outer frame, with 3,
  // does not count.
  return measures.rows.rules.ruleLineCount == RowCount(measures) + 1 &&
         measures.columns.rules.ruleLineCount == ColumnCount(measures) + 1;
}

int AddGridBonus(const TableMeasures& measures, int points) {
  if (RowCount(measures) < kLeastGridBonusLines || ColumnCount(measures) < kLeastGridBonusLines) {
    return points;
  }
  if (points < kGridBonusMinPoints || !IsFullGrid(measures)) return points;
  // Adds half the number of text lines, rounded up: 4 points with 4 by 5 lines give 4 + 5 = 9,
  // which the cap brings to 8.
  const int bonus = points + (RowCount(measures) + ColumnCount(measures) + 1) / 2;
  return bonus > kGridBonusCap ? kGridBonusCap : bonus;
}

}  // namespace

int ScoreRulelessText(const TableMeasures& measures) {
  return static_cast<int>(
      std::count_if(kSetA.begin(), kSetA.end(), [&](Test test) { return test(measures); }));
}

int ScoreRuledText(const TableMeasures& measures) {
  int points = ScoreExplainedInk(measures);
  for (const Scored& scored : kSetB) {
    if (scored.test(measures)) points += scored.points;
  }
  return AddGridBonus(measures, points);
}

}  // namespace vesparol::zoning
