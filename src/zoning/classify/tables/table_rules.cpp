// The rule set asks, in points, whether the candidate is a table. Without thin rules the text
// alone must carry it, and every test must hold: the text explains nearly all the ink, rows and
// columns cover the grid, the text lines are alike and the columns well apart. With rules the
// tests score points, a full grid of rules around the text earns a bonus, and a group of several
// comparable regions earns more. Tall or uneven text lines, text runs without rules across them,
// or columns set close veto an acceptance; the points above the threshold give the confidence.

#include "zoning/classify/tables/table_rules.h"

#include "zoning/classify/tables/table_measures.h"
#include "zoning/classify/tables/table_point_sets.h"
#include "zoning/classify/tables/table_vetoes.h"

namespace vesparol::zoning {
namespace {

constexpr double kConfidenceBase = 0.05;
constexpr double kConfidencePerPoint = 0.05;

}  // namespace

TableDecision EvaluateTableRules(const ZoningState& state, const TableFigures& figures,
                                 int orientation, const TableCandidate& candidate) {
  if (figures.rowCount < 1 || figures.columnCount < 1) return {};
  if (candidate.index < 0 || candidate.index >= static_cast<int>(state.m_regions.size())) return {};
  const TableMeasures measures = MeasureTable(state, figures, orientation, candidate);
  if (RowCount(measures) < 2 || ColumnCount(measures) < 2) return {};

  const bool withoutThinRules =
      measures.rows.rules.thinCount == 0 && measures.columns.rules.thinCount == 0;
  const int threshold = withoutThinRules ? kRulelessTextThreshold : kRuledTextThreshold;
  const int points = withoutThinRules ? ScoreRulelessText(measures) : ScoreRuledText(measures);
  if (points < threshold) return {};

  const TableVerdict verdict{measures, state, candidate, threshold, points - threshold};
  if (IsTableVetoed(verdict)) return {};
  return {.accepted = true,
          .confidence = kConfidenceBase + kConfidencePerPoint * verdict.confidenceCount};
}

}  // namespace vesparol::zoning
