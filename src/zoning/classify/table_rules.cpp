// Text rows are thin and alike, text columns wide and uneven, so the shapes of the two families'
// peaks tell how the text runs; each lead of one family over the other is a vote. The rule set
// then asks, in points, whether the candidate is a table. Without thin rules (set A) the text
// alone must carry it, and every test must hold: the text explains nearly all the ink, rows and
// columns cover the grid, the text lines are alike and the columns well apart. With rules
// (set B) the tests score points, a full grid of rules around the text earns a bonus, and a
// group of several comparable regions earns more. Tall or uneven text lines, text runs without
// rules across them, or columns set close veto an acceptance.

#include "zoning/classify/table_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

// Shares at or below this cast no vote on regularity, which also keeps a zero out of the divisor
// in Lead().
constexpr double kMinSimilarShare = 1e-6;

// ---- Length steps, in inches.

constexpr double kEighthInch = 0.125;
constexpr double kTenthInch = 0.1;
constexpr double kTwelfthInch = 0.0833333;
// At 300 lines to the inch this gives 12.499995 and so 12 lines, where an exact twenty-fourth,
// 12.5, would round up to 13.
constexpr double kTwentyFourthInch = 0.04166665;

struct LengthSteps {
  int u8 = 1;
  int u10 = 1;
  int u12 = 1;
  int u24 = 1;
};

// No step is below one line, so a gap of zero fails every minimum even at a very low resolution.
int StepOf(int unit, double inches) { return std::max(1, RoundHalfAway(unit * inches)); }

LengthSteps LengthStepsOf(int unit) {
  return {StepOf(unit, kEighthInch), StepOf(unit, kTenthInch), StepOf(unit, kTwelfthInch),
          StepOf(unit, kTwentyFourthInch)};
}

// ---- Thresholds by the number of text lines: 2, 3, or 4 and more.

constexpr int kCountClasses = 3;

// Counts below 2 fall into the first class, which keeps the table index valid for any input.
int CountClassOf(int peakCount) { return std::clamp(peakCount - 2, 0, kCountClasses - 1); }

struct CountThresholds {
  double minCover;          // Of the row grid by the rows, or the column grid by the columns.
  double minAlongTextInkA;  // Share of all ink in the along text lines.
  // The gap limits name a step rather than a length; a test resolves them against the steps of the
  // candidate's own resolution with `m.steps.*`.
  int LengthSteps::*minAcrossGapA;
  int LengthSteps::*minAcrossMeanGapA;
  int LengthSteps::*minAcrossMeanGapB;
  double minAlongSimilarB;  // Share of along text lines of like width.
  double inkLevelB;         // Indexed by the smaller of the two counts.
};

// With more text lines, the share of the grid they must cover rises from 0.6 to 0.7, while the
// demands on ink, gaps and likeness loosen.
constexpr std::array<CountThresholds, kCountClasses> kByCount{{
    {0.6, 0.975, &LengthSteps::u8, &LengthSteps::u8, &LengthSteps::u8, 0.9, 0.975},
    {0.65, 0.95, &LengthSteps::u10, &LengthSteps::u10, &LengthSteps::u10, 0.8, 0.95},
    {0.7, 0.9375, &LengthSteps::u12, &LengthSteps::u10, &LengthSteps::u12, 0.7, 0.9375},
}};

const CountThresholds& ByCount(int peakCount) { return kByCount[CountClassOf(peakCount)]; }

// ---- What the rules read.

struct Direction {
  // These refer into the caller's TableFigures, so Measures must not outlive them.
  const RuleFigures& rules;
  const PeakFigures& peaks;
};

struct Measures {
  Direction rows;
  Direction columns;
  // Along is the family whose bands are the text lines, and across is the other one. Both are the
  // same figures as rows and columns, assigned by the orientation.
  Direction along;
  Direction across;
  LengthSteps steps;
  int unit = 0;
  bool isGroup = false;
  double lineInkShare = 0;  // Of all ink, in the rules.
  double alongTextInkShare = 0;
  double acrossTextInkShare = 0;
  double alongTextInkRest = 0;  // Of the ink without rules, in the along text lines.
  double coverage = 0;          // Of the line grid by rows and columns with their rules.
  double rowCover = 0;
  double columnCover = 0;
  double explainedInk = 0;  // Share of all ink in the text lines and thin rules of one family.
  double largestShare = 1;  // Of the group's area, in its largest member.
  double alongSimilarShare = 0;
};

// An empty whole gives 0, which fails the minimum tests instead of dividing by zero.
double Quotient(double part, double whole) { return whole > 0 ? part / whole : 0.0; }

double SimilarShare(const PeakFigures& peaks) {
  return Quotient(peaks.similarCount, peaks.peakCount);
}

template <typename Visit>
void ForEachMember(const ZoningState& state, const TableCandidate& candidate, Visit visit) {
  const int grouped = static_cast<int>(state.m_groupIds.size());
  // A candidate whose index lies beyond the group ids has no group to look up, so it is visited
  // alone. Otherwise the visit includes the candidate itself, and members come in list order.
  if (!candidate.isGroup || candidate.index >= grouped) {
    visit(candidate.index);
    return;
  }
  const int id = state.m_groupIds[candidate.index];
  for (int j = 0; j < grouped; ++j) {
    if (state.m_groupIds[j] == id) visit(j);
  }
}

double LargestMemberShare(const ZoningState& state, const TableCandidate& candidate) {
  // A share of 1 lies above both limits for comparable members, so a single region never earns
  // those points.
  if (!candidate.isGroup) return 1.0;
  std::int64_t largest = 0;
  std::int64_t total = 0;
  ForEachMember(state, candidate, [&](int j) {
    largest = std::max<std::int64_t>(largest, state.m_regions[j].m_area);
    total += state.m_regions[j].m_area;
  });
  return Share(largest, total);
}

// The ink of one family's thin rules and text lines, with the other family's thin rules where
// they cross neither.
double ExplainedInk(const TableFigures& f) {
  // The ink of the column rules is taken as spread evenly over the rows, and the part on the row
  // rules' own lines is left out so that crossings count once. With 100 rows, 10 of them in thin
  // rules, and 500 pixels in column rules, 450 are added. The caller must ensure that both line
  // counts are at least 1.
  const std::int64_t rowsFirst =
      RoundHalfAway(static_cast<double>(std::int64_t{f.rowCount - f.rowRules.thinTotal} *
                                        f.columnRules.thinInk) /
                    f.rowCount) +
      f.rowRules.thinInk + f.rowPeaks.peakInk;
  const std::int64_t columnsFirst =
      RoundHalfAway(static_cast<double>(std::int64_t{f.columnCount - f.columnRules.thinTotal} *
                                        f.rowRules.thinInk) /
                    f.columnCount) +
      f.columnRules.thinInk + f.columnPeaks.peakInk;
  // The two families are alternative readings of the same ink, so the better one counts and they
  // are never added.
  return Share(std::max(rowsFirst, columnsFirst), f.inkAll);
}

Measures Measure(const ZoningState& state, const TableFigures& f, int orientation,
                 const TableCandidate& candidate) {
  const Direction rows{f.rowRules, f.rowPeaks};
  const Direction columns{f.columnRules, f.columnPeaks};
  // At 0 and 180 degrees the text lines are rows; at 90 and 270 they are columns.
  const bool alongRows = orientation % 180 == 0;
  Measures m{.rows = rows,
             .columns = columns,
             .along = alongRows ? rows : columns,
             .across = alongRows ? columns : rows,
             .steps = LengthStepsOf(state.Unit()),
             .unit = state.Unit(),
             .isGroup = candidate.isGroup};
  m.lineInkShare = Share(f.inkAll - f.inkRest, f.inkAll);
  m.alongTextInkShare = Share(m.along.peaks.peakInk, f.inkAll);
  m.acrossTextInkShare = Share(m.across.peaks.peakInk, f.inkAll);
  m.alongTextInkRest = Share(m.along.peaks.peakInk, f.inkRest);

  const std::int64_t rowBands = std::int64_t{f.rowRules.thinTotal} + f.rowPeaks.widthSum;
  const std::int64_t columnBands = std::int64_t{f.columnRules.thinTotal} + f.columnPeaks.widthSum;
  // The columns are added only on lines outside the row bands, so crossings are not counted twice.
  // On a 100 by 100 grid with row bands of 60 and column bands of 50, this is 40 * 50 + 60 * 100 =
  // 8000, or 0.8.
  m.coverage = Share(RoundHalfAway(static_cast<double>((f.rowCount - rowBands) * columnBands)) +
                         rowBands * f.columnCount,
                     std::int64_t{f.rowCount} * f.columnCount);
  m.rowCover = Share(rowBands, f.rowCount);
  m.columnCover = Share(columnBands, f.columnCount);
  m.explainedInk = ExplainedInk(f);
  m.largestShare = LargestMemberShare(state, candidate);
  m.alongSimilarShare = SimilarShare(m.along.peaks);
  return m;
}

// This is the number of text rows, not the grid's line count that TableFigures also calls
// rowCount.
int RowCount(const Measures& m) { return m.rows.peaks.peakCount; }
int ColumnCount(const Measures& m) { return m.columns.peaks.peakCount; }

// ---- Set A: text without thin rules. Every test must hold.

constexpr int kSetAThreshold = 9;
constexpr double kExplainedTwoByTwo = 0.9375;
constexpr double kExplainedTwoByThree = 0.9125;
constexpr double kExplainedOther = 0.875;
constexpr double kMinCoverageA = 0.5;
constexpr int kMinSimilarLinesA = 2;

// The fewer text lines there are, the more easily chance forms a grid, so two by two must explain
// the most ink.
double ExplainedLevelA(const Measures& m) {
  const int fewer = std::min(RowCount(m), ColumnCount(m));
  const int more = std::max(RowCount(m), ColumnCount(m));
  if (fewer == 2 && more == 2) return kExplainedTwoByTwo;
  if (fewer == 2 && more == 3) return kExplainedTwoByThree;
  return kExplainedOther;
}

bool TextExplainsTheInk(const Measures& m) { return m.explainedInk >= ExplainedLevelA(m); }
bool AcrossTextHoldsTheInk(const Measures& m) { return m.acrossTextInkShare >= ExplainedLevelA(m); }
// Since every test of set A must hold, a group without thin rules is never accepted.
bool IsSingleRegion(const Measures& m) { return !m.isGroup; }
bool RowsAndColumnsCoverHalf(const Measures& m) { return m.coverage >= kMinCoverageA; }
bool RowsCoverTheirGrid(const Measures& m) { return m.rowCover >= ByCount(RowCount(m)).minCover; }
bool ColumnsCoverTheirGrid(const Measures& m) {
  return m.columnCover >= ByCount(ColumnCount(m)).minCover;
}
bool AlongTextHoldsTheInk(const Measures& m) {
  return m.alongTextInkShare >= ByCount(m.along.peaks.peakCount).minAlongTextInkA;
}
bool AcrossLinesWellApart(const Measures& m) {
  // The smallest gap is tested as well as the mean, so one narrow gap between columns fails the
  // test even if the others are wide.
  const CountThresholds& t = ByCount(m.across.peaks.peakCount);
  return m.across.peaks.minimumGap >= m.steps.*t.minAcrossGapA &&
         m.across.peaks.meanGap >= m.steps.*t.minAcrossMeanGapA;
}
bool AlongLinesAlike(const Measures& m) {
  // One odd line, such as a short last one, is tolerated from three lines on: 3 need 2 alike and 6
  // need 5, but 2 need both.
  return m.along.peaks.similarCount >= std::max(kMinSimilarLinesA, m.along.peaks.peakCount - 1);
}

using Test = bool (*)(const Measures&);

// The number of tests equals kSetAThreshold, which is how all of them become compulsory. A test
// added or dropped must change the threshold too. A candidate accepted here has no points to
// spare, so its confidence is the lowest.
constexpr std::array<Test, 9> kSetA{
    TextExplainsTheInk,      AcrossTextHoldsTheInk, IsSingleRegion,
    RowsAndColumnsCoverHalf, RowsCoverTheirGrid,    ColumnsCoverTheirGrid,
    AlongTextHoldsTheInk,    AcrossLinesWellApart,  AlongLinesAlike,
};

int ScoreSetA(const Measures& m) {
  return static_cast<int>(std::count_if(kSetA.begin(), kSetA.end(), [&](Test t) { return t(m); }));
}

// ---- Set B: text with thin rules.

constexpr int kSetBThreshold = 8;

// Both conditions must hold for the rung to give its point.
struct Rung {
  int minLines;  // Of the family with more text lines.
  double minExplained;
};

// One point for each rung met; with more text lines the ladder starts lower.
constexpr std::array<Rung, 1> kLadderTwo{{{0, 0.975}}};
constexpr std::array<Rung, 2> kLadderThree{{{0, 0.95}, {0, 0.975}}};
// A candidate with 8 text lines explaining 0.93 of the ink meets the first four rungs and gets 4
// points. With only 4 lines the same ink meets none, as the lowest rung open to it asks for
// 0.9375.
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
  return static_cast<int>(std::count_if(ladder.begin(), ladder.end(), [&](const Rung& r) {
    return lines >= r.minLines && explained >= r.minExplained;
  }));
}

// The ladder is chosen by the family with more text lines, whereas InkLevel() goes by the one with
// fewer.
int ClimbExplainedInkLadder(const Measures& m) {
  const int more = std::max(RowCount(m), ColumnCount(m));
  if (more >= 4) return RungsMet(kLadderMany, more, m.explainedInk);
  if (more == 3) return RungsMet(kLadderThree, more, m.explainedInk);
  return RungsMet(kLadderTwo, more, m.explainedInk);
}

double InkLevel(const Measures& m) {
  return ByCount(std::min(RowCount(m), ColumnCount(m))).inkLevelB;
}

// The thin count leaves out runs longer than the typical thickness, so any difference means a
// thick rule.
bool HasThickRule(const Measures& m) {
  return m.rows.rules.thinCount < m.rows.rules.ruleLineCount ||
         m.columns.rules.thinCount < m.columns.rules.ruleLineCount;
}

// Thick rules take ink the text cannot explain; then alike text lines, or text and rules
// together holding the ink, make up for it.
int ScoreExplainedInk(const Measures& m) {
  const int rungs = ClimbExplainedInkLadder(m);
  // The fallback is worth one point at most and applies only when no rung was met and a thick rule
  // can account for it.
  if (rungs > 0 || !HasThickRule(m)) return rungs;
  if (m.along.peaks.similarCount == m.along.peaks.peakCount) return 1;
  return m.lineInkShare + m.alongTextInkShare >= InkLevel(m) ? 1 : 0;
}

constexpr double kMinCoverageB = 0.6;
constexpr double kComparableMembersShare = 0.25;
constexpr double kFewComparableMembersShare = 0.5;

bool RowsAndColumnsCoverMost(const Measures& m) { return m.coverage >= kMinCoverageB; }
bool AcrossLinesApart(const Measures& m) {
  return m.across.peaks.meanGap >= m.steps.*ByCount(m.across.peaks.peakCount).minAcrossMeanGapB;
}
bool AlongTextOutweighsRules(const Measures& m) {
  const PeakFigures& peaks = m.along.peaks;
  const RuleFigures& rules = m.along.rules;
  if (peaks.widthSum > rules.ruleTotal) return true;
  return peaks.peakCount <= rules.thinCount && peaks.widthSum > rules.thinTotal;
}
bool AlongLinesMostlyAlike(const Measures& m) {
  return m.alongSimilarShare >= ByCount(m.along.peaks.peakCount).minAlongSimilarB;
}
bool AlongTextHoldsTheRest(const Measures& m) { return m.alongTextInkRest >= InkLevel(m); }
// This and the next test exclude each other. Five equal members have a largest share of 0.2 and
// earn 2 points; four have exactly 0.25 and earn 1.
bool ManyComparableMembers(const Measures& m) { return m.largestShare < kComparableMembersShare; }
bool SomeComparableMembers(const Measures& m) {
  return m.largestShare >= kComparableMembersShare && m.largestShare < kFewComparableMembersShare;
}

struct Scored {
  Test test;
  int points;
};

// A single region can win seven points here. With two rows and two columns the ladder adds at most
// one, so such a candidate must pass everything to reach the threshold of 8.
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
constexpr int kGridBonusCap = 8;

// Rules between all text rows and all text columns, and around them.
bool IsFullGrid(const Measures& m) {
  // Runs of any thickness count, and the numbers must match exactly: four text rows need five
  // rules. A missing outer rule is enough to lose the bonus.
  return m.rows.rules.ruleLineCount == RowCount(m) + 1 &&
         m.columns.rules.ruleLineCount == ColumnCount(m) + 1;
}

int AddGridBonus(const Measures& m, int points) {
  if (RowCount(m) < 4 || ColumnCount(m) < 4) return points;
  // The bonus lifts a candidate that already has some support. On a full 4 by 4 grid, 4 points
  // become 4 + (4 + 4 + 1) / 2 = 8, just the threshold.
  if (points < kGridBonusMinPoints || !IsFullGrid(m)) return points;
  const int bonus = points + (RowCount(m) + ColumnCount(m) + 1) / 2;
  return bonus > kGridBonusCap ? kGridBonusCap : bonus;
}

int ScoreSetB(const Measures& m) {
  int points = ScoreExplainedInk(m);
  for (const Scored& s : kSetB) {
    if (s.test(m)) points += s.points;
  }
  // The bonus depends on the points reached, so it has to come after all the tests.
  return AddGridBonus(m, points);
}

// ---- Vetoes.

constexpr double kMaxTextHeightHundredths = 50;
constexpr double kMaxHeightDeviationHundredths = 25;
constexpr int kAlikeTextHeightHundredths = 25;
// The height allowed grows with the share of alike lines: at 0.8 it is 40 hundredths of an inch,
// at 1 it is 50, and at 0.5 or less the floor of 25 holds.
constexpr double kAlikeTextHeightPerShare = 50;
constexpr double kMaxWidthDeviationShare = 0.5;
constexpr double kTextScoreMargin = 1e-6;

struct Verdict {
  const Measures& m;
  const ZoningState& state;
  const TableCandidate& candidate;
  int threshold;
  // Points above the threshold. Two of the vetoes use it to spare well supported candidates, and
  // the confidence grows with it.
  int confidenceCount;
};

bool AllMembersText(const Verdict& v) {
  bool allText = true;
  ForEachMember(v.state, v.candidate, [&](int j) {
    allText = allText && v.state.m_regions[j].m_type == RegionClass::TEXT;
  });
  // The candidate's own type is checked apart from the members', so it must be text in any case.
  return allText && v.state.m_regions[v.candidate.index].m_type == RegionClass::TEXT;
}

bool RulesOnlyAcrossTheText(const Verdict& v) {
  const bool rulesOnlyAcross =
      v.m.along.rules.ruleLineCount == 0 && v.m.across.rules.ruleLineCount > 0;
  // Rules that only cross the text reject any single region, but a group only when all of it is
  // text; a group with other material is left to the later vetoes.
  return rulesOnlyAcross && (!v.candidate.isGroup || AllMembersText(v));
}

bool NoAlongRulesAndCloseColumns(const Verdict& v) {
  return v.m.along.rules.ruleLineCount == 0 && v.m.across.peaks.meanGap < v.m.steps.u24;
}

int HundredthsOfInch(const Measures& m, int lines) {
  // At 300 lines to the inch, 45 lines are 15 hundredths. A unit of zero gives 0, which passes all
  // the height limits.
  return m.unit > 0 ? RoundHalfAway(lines * 100.0 / m.unit) : 0;
}

bool TextTooTallOrUneven(const Verdict& v) {
  const int height = HundredthsOfInch(v.m, v.m.along.peaks.meanWidth);
  const int deviation = HundredthsOfInch(v.m, v.m.along.peaks.widthDeviation);
  const int alikeLimit = std::max(kAlikeTextHeightHundredths,
                                  RoundHalfAway(kAlikeTextHeightPerShare * v.m.alongSimilarShare));
  return height > kMaxTextHeightHundredths || deviation > kMaxHeightDeviationHundredths ||
         height > alikeLimit;
}

bool AlongWidthsSpread(const Verdict& v) {
  const PeakFigures& along = v.m.along.peaks;
  // The deviation is relative to the mean here, which catches small uneven text that the absolute
  // limit in TextTooTallOrUneven() lets through.
  return Quotient(along.widthDeviation, along.meanWidth) > kMaxWidthDeviationShare;
}

bool AcrossLinesTooClose(const Verdict& v) {
  const int gap = v.m.across.peaks.meanGap;
  const bool close = gap < v.m.steps.u24;
  // A mean gap of zero always rejects. A merely small one rejects if there are only two across
  // lines or no rule between them; three or more columns parted by rules may stand close.
  return gap == 0 || (close && v.m.across.peaks.peakCount == 2) ||
         (close && v.m.across.rules.ruleLineCount == 0);
}

bool TextRunsPastTheRules(const Verdict& v) {
  const int acrossRules = v.m.across.rules.ruleLineCount;
  // With the threshold at 8, twelve text lines and three rules across them leave 9 and are
  // rejected. RulesOnlyAcrossTheText() already stops single regions of this kind, so this test
  // decides for groups with members other than text.
  return v.m.along.rules.ruleLineCount == 0 && acrossRules > 0 &&
         v.m.along.peaks.peakCount - acrossRules >= v.threshold;
}

constexpr int kFirmConfidenceCount = 2;

bool OneRuleUnderManyLines(const Verdict& v) {
  if (v.confidenceCount >= kFirmConfidenceCount) return false;
  // Without spare points two text lines are enough to reject; with one spare point it takes three.
  return v.m.along.rules.ruleLineCount == 1 && v.m.across.rules.ruleLineCount == 0 &&
         v.m.along.peaks.peakCount - 1 - v.confidenceCount >= 1;
}

bool RuledDrawing(const Verdict& v) {
  if (v.confidenceCount >= kFirmConfidenceCount) return false;
  const RegionRecord& region = v.state.m_regions[v.candidate.index];
  const int alongRules = v.m.along.rules.ruleLineCount;
  // At least two rules, as many as there are text lines or more, and none across them look like a
  // drawing. The scores must agree by more than the margin, so a near tie does not reject.
  return alongRules > 1 && v.m.across.rules.ruleLineCount == 0 &&
         alongRules >= v.m.along.peaks.peakCount &&
         region.m_scores[RegionClass::TEXT] + kTextScoreMargin <
             region.m_scores[RegionClass::DRAWING];
}

using Veto = bool (*)(const Verdict&);

// Any one veto rejects, and none of them changes anything, so their order does not affect the
// outcome.
constexpr std::array<Veto, 8> kVetoes{
    RulesOnlyAcrossTheText, NoAlongRulesAndCloseColumns, TextTooTallOrUneven,   AlongWidthsSpread,
    AcrossLinesTooClose,    TextRunsPastTheRules,        OneRuleUnderManyLines, RuledDrawing,
};

// A candidate that just meets its threshold gets 0.05, and one with three points to spare gets
// 0.2.
constexpr double kConfidenceBase = 0.05;
constexpr double kConfidencePerPoint = 0.05;

void WriteOrientation(ZoningState& state, const TableCandidate& candidate, int orientation) {
  ForEachMember(state, candidate, [&](int j) { state.m_regions[j].m_orientation = orientation; });
}

// This checks the index against the group ids, not the regions, so a region appended after
// grouping keeps its orientation.
bool IsGroupedIndex(const ZoningState& state, int index) {
  return index >= 0 && index < static_cast<int>(state.m_groupIds.size());
}

// ---- The vote: each lead of one family's shape over the other's adds its size.

int Lead(double larger, double smaller) {
  // The lead is the rounded ratio less one. Widths of 90 and 30 give 2 votes, a ratio of 1.5 gives
  // 1, and 1.4 gives none. `smaller` must be positive, which the callers ensure.
  const int k = RoundHalfAway(larger / smaller);
  return k > 1 ? k - 1 : 0;
}

struct Votes {
  int horizontal = 0;
  int vertical = 0;
};

void VoteOnWidths(const PeakFigures& rows, const PeakFigures& columns, Votes& votes) {
  // Thin rows beside wide columns speak for horizontal text. Equal widths go to the other branch,
  // where a ratio of 1 casts no vote.
  if (rows.meanWidth < columns.meanWidth) {
    votes.horizontal += Lead(columns.meanWidth, rows.meanWidth);
  } else {
    votes.vertical += Lead(rows.meanWidth, columns.meanWidth);
  }
}

void VoteOnRegularity(const PeakFigures& rows, const PeakFigures& columns, Votes& votes) {
  const double rowShare = SimilarShare(rows);
  const double columnShare = SimilarShare(columns);
  if (rowShare <= kMinSimilarShare || columnShare <= kMinSimilarShare) return;
  if (columnShare < rowShare) {
    votes.horizontal += Lead(rowShare, columnShare);
  } else {
    votes.vertical += Lead(columnShare, rowShare);
  }
}

void VoteOnSpread(const PeakFigures& rows, const PeakFigures& columns, Votes& votes) {
  // A deviation within the other family's mean width says too little, so neither side gets a vote.
  if (columns.widthDeviation <= rows.meanWidth && rows.widthDeviation <= columns.meanWidth) return;
  if (columns.widthDeviation > rows.widthDeviation && rows.meanWidth > 0) {
    // Unlike Lead(), nothing is subtracted here: a column deviation of 50 over a mean row width of
    // 20 is 2.5 and gives 3 votes.
    votes.horizontal += RoundHalfAway(static_cast<double>(columns.widthDeviation) / rows.meanWidth);
  } else if (rows.widthDeviation > columns.widthDeviation && columns.meanWidth > 0) {
    votes.vertical += RoundHalfAway(static_cast<double>(rows.widthDeviation) / columns.meanWidth);
  }
}

}  // namespace

bool VoteRegionOrientation(ZoningState& state, const PeakFigures& rows, const PeakFigures& columns,
                           int& orientation, const TableCandidate& candidate) {
  // Both means must be positive because the votes divide by them.
  if (rows.meanWidth <= 0 || columns.meanWidth <= 0) return false;
  if (rows.peakCount < 2 || columns.peakCount < 2) return false;
  if (!IsGroupedIndex(state, candidate.index)) return false;

  Votes votes;
  VoteOnWidths(rows, columns, votes);
  VoteOnRegularity(rows, columns, votes);
  VoteOnSpread(rows, columns, votes);
  // A tie keeps the present orientation, so the function then reports no change.
  const int chosen = votes.horizontal > votes.vertical   ? 0
                     : votes.vertical > votes.horizontal ? 90
                                                         : orientation;
  // Only the axis counts: text at 180 degrees that wins the horizontal vote is not turned to 0.
  // True is returned only when the axis has changed and been written to all members, so figures
  // the caller measured by the old axis no longer apply.
  if (chosen % 180 == orientation % 180) return false;
  orientation = chosen;
  WriteOrientation(state, candidate, chosen);
  return true;
}

TableDecision EvaluateTableRules(const ZoningState& state, const TableFigures& figures,
                                 int orientation, const TableCandidate& candidate) {
  // Both line counts serve as divisors in ExplainedInk(), and the vetoes index the region list
  // without a check, so these tests must stay ahead of Measure().
  if (figures.rowCount < 1 || figures.columnCount < 1) return {};
  if (candidate.index < 0 || candidate.index >= static_cast<int>(state.m_regions.size())) return {};
  const Measures m = Measure(state, figures, orientation, candidate);
  if (RowCount(m) < 2 || ColumnCount(m) < 2) return {};

  // Only thin rules lead to set B. A candidate with nothing but thick ones is judged by its text
  // alone.
  const bool withoutThinRules = m.rows.rules.thinCount == 0 && m.columns.rules.thinCount == 0;
  const int threshold = withoutThinRules ? kSetAThreshold : kSetBThreshold;
  const int points = withoutThinRules ? ScoreSetA(m) : ScoreSetB(m);
  if (points < threshold) return {};

  const Verdict verdict{m, state, candidate, threshold, points - threshold};
  for (const Veto veto : kVetoes) {
    if (veto(verdict)) return {};
  }
  return {.accepted = true,
          .confidence = kConfidenceBase + kConfidencePerPoint * verdict.confidenceCount};
}

void ToggleRegionOrientation(ZoningState& state, const TableCandidate& candidate) {
  if (!IsGroupedIndex(state, candidate.index)) return;
  const int current = state.m_regions[candidate.index].m_orientation;
  // The new orientation follows from the candidate's own: 0 and 180 become 90, while 90 and 270
  // become 0. All members get that value, even if theirs differed before.
  WriteOrientation(state, candidate, current % 180 == 0 ? 90 : 0);
}

}  // namespace vesparol::zoning
