// What the table rules read of a candidate: its rule and peak figures turned into shares of the
// ink and covers of the line grid, seen along and across the text as well as by rows and columns,
// with lengths in steps of an inch and thresholds keyed by the number of text lines.

#pragma once

#include "zoning/classify/tables/table_rules.h"

namespace vesparol::zoning {

// Length steps in pixels: an eighth, a tenth, a twelfth and a twenty-fourth of an inch.
struct LengthSteps {
  int u8 = 1;
  int u10 = 1;
  int u12 = 1;
  int u24 = 1;
};

// Thresholds by the number of text lines: 2, 3, or 4 and more. Those ending in A belong to the
// point set for text without thin rules, those ending in B to the set for text with them.
struct CountThresholds {
  double minCover;          // Of the row grid by the rows, or the column grid by the columns.
  double minAlongTextInkA;  // Share of all ink in the along text lines.
  int LengthSteps::*minAcrossGapA;
  int LengthSteps::*minAcrossMeanGapA;
  int LengthSteps::*minAcrossMeanGapB;
  double minAlongSimilarB;  // Share of along text lines of like width.
  double inkLevelB;         // Indexed by the smaller of the two counts.
};

const CountThresholds& ByCount(int peakCount);

struct FamilyFigures {
  const RuleFigures& rules;
  const PeakFigures& peaks;
};

struct TableMeasures {
  FamilyFigures rows;
  FamilyFigures columns;
  FamilyFigures along;
  FamilyFigures across;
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

TableMeasures MeasureTable(const ZoningState& state, const TableFigures& figures, int orientation,
                           const TableCandidate& candidate);

inline int RowCount(const TableMeasures& measures) { return measures.rows.peaks.peakCount; }
inline int ColumnCount(const TableMeasures& measures) { return measures.columns.peaks.peakCount; }

// 0 for a whole of 0.
inline double Quotient(double part, double whole) { return whole > 0 ? part / whole : 0.0; }

inline double SimilarShare(const PeakFigures& peaks) {
  return Quotient(peaks.similarCount, peaks.peakCount);
}

// Visits the candidate's regions: the one region, or every grouped region of its group id.
template <typename Visit>
void ForEachMember(const ZoningState& state, const TableCandidate& candidate, Visit visit) {
  const int grouped = static_cast<int>(state.m_groupIds.size());
  if (!candidate.isGroup || candidate.index >= grouped) {
    visit(candidate.index);
    return;
  }
  const int id = state.m_groupIds[candidate.index];
  for (int j = 0; j < grouped; ++j) {
    if (state.m_groupIds[j] == id) visit(j);
  }
}

}  // namespace vesparol::zoning
