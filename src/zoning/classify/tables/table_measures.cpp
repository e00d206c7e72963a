/*
 * Turns raw rule and peak figures into the shares, covers and length steps that the table tests
 * compare. MeasureTable views the row and column figures a second time as along and across the
 * text, then derives the ratios from them. ByCount serves thresholds that depend on a number of
 * text lines, naming lengths by the step to read rather than in pixels.
 */
#include "zoning/classify/tables/table_measures.h"

#include <algorithm>

#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

// ---- Length steps, in inches.

constexpr double kEighthInch = 0.125;
constexpr double kTenthInch = 0.1;
constexpr double kTwelfthInch = 0.0833333;
constexpr double kTwentyFourthInch = 0.04166665;

// The floor of 1 keeps gap thresholds above 0 at a tiny unit. At unit 300 an eighth is 37.5 pixels
// and becomes 38.
int StepOf(int unit, double inches) { return std::max(1, RoundHalfAway(unit * inches)); }

LengthSteps LengthStepsOf(int unit) {
  return {StepOf(unit, kEighthInch), StepOf(unit, kTenthInch), StepOf(unit, kTwelfthInch),
          StepOf(unit, kTwentyFourthInch)};
}

constexpr int kCountClasses = 3;

// Counts of 2 or fewer give 0, 3 gives 1, and 4 or more give 2, so the index always fits kByCount.
int CountClassOf(int peakCount) { return std::clamp(peakCount - 2, 0, kCountClasses - 1); }

constexpr std::array<CountThresholds, kCountClasses> kByCount{{
    {0.6, 0.975, &LengthSteps::u8, &LengthSteps::u8, &LengthSteps::u8, 0.9, 0.975},
    {0.65, 0.95, &LengthSteps::u10, &LengthSteps::u10, &LengthSteps::u10, 0.8, 0.95},
    {0.7, 0.9375, &LengthSteps::u12, &LengthSteps::u10, &LengthSteps::u12, 0.7, 0.9375},
}};

double LargestMemberShare(const ZoningState& state, const TableCandidate& candidate) {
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
double ExplainedInk(const TableFigures& figures) {
  // Thin column rules are counted only on row lines not taken by thin row rules, so crossings are
  // not counted twice. With 1000 row lines, 20 of them in thin rules, and 500 pixels of thin
  // column ink, 980 * 500 / 1000 = 490 are added.
  const std::int64_t rowsFirst =
      RoundHalfAway(
          static_cast<double>(std::int64_t{figures.rowCount - figures.rowRules.thinTotal} *
                              figures.columnRules.thinInk) /
          figures.rowCount) +
      figures.rowRules.thinInk + figures.rowPeaks.peakInk;
  const std::int64_t columnsFirst =
      RoundHalfAway(
          static_cast<double>(std::int64_t{figures.columnCount - figures.columnRules.thinTotal} *
                              figures.rowRules.thinInk) /
          figures.columnCount) +
      figures.columnRules.thinInk + figures.columnPeaks.peakInk;
  return Share(std::max(rowsFirst, columnsFirst), figures.inkAll);
}

}  // namespace

const CountThresholds& ByCount(int peakCount) { return kByCount[CountClassOf(peakCount)]; }

TableMeasures MeasureTable(const ZoningState& state, const TableFigures& figures, int orientation,
                           const TableCandidate& candidate) {
  // Holds references into figures, and so do the returned measures, which must not outlive them.
  const FamilyFigures rows{figures.rowRules, figures.rowPeaks};
  const FamilyFigures columns{figures.columnRules, figures.columnPeaks};
  const bool alongRows = LinesAlongRows(orientation);
  TableMeasures measures{.rows = rows,
                         .columns = columns,
                         .along = alongRows ? rows : columns,
                         .across = alongRows ? columns : rows,
                         .steps = LengthStepsOf(state.Unit()),
                         .unit = state.Unit(),
                         .isGroup = candidate.isGroup};
  measures.lineInkShare = Share(figures.inkAll - figures.inkRest, figures.inkAll);
  measures.alongTextInkShare = Share(measures.along.peaks.peakInk, figures.inkAll);
  measures.acrossTextInkShare = Share(measures.across.peaks.peakInk, figures.inkAll);
  measures.alongTextInkRest = Share(measures.along.peaks.peakInk, figures.inkRest);

  const std::int64_t rowBands =
      std::int64_t{figures.rowRules.thinTotal} + figures.rowPeaks.widthSum;
  const std::int64_t columnBands =
      std::int64_t{figures.columnRules.thinTotal} + figures.columnPeaks.widthSum;
  // The area of a union: column bands count only between the row bands. For 100 by 200 lines with
  // row bands of 60 and column bands of 100, this is 40 * 100 + 60 * 200 = 16000 of 20000, or 0.8.
  measures.coverage =
      Share(RoundHalfAway(static_cast<double>((figures.rowCount - rowBands) * columnBands)) +
                rowBands * figures.columnCount,
            std::int64_t{figures.rowCount} * figures.columnCount);
  measures.rowCover = Share(rowBands, figures.rowCount);
  measures.columnCover = Share(columnBands, figures.columnCount);
  measures.explainedInk = ExplainedInk(figures);
  measures.largestShare = LargestMemberShare(state, candidate);
  measures.alongSimilarShare = SimilarShare(measures.along.peaks);
  return measures;
}

}  // namespace vesparol::zoning
