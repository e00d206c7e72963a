// The decision on a table candidate, from figures only, once the vote on the shapes of its text
// rows and text columns has settled the text orientation: a point-scoring rule set keyed by the
// number of text rows and columns asks whether the rules and the text together look like a
// table: the text explains the ink, the rows and columns cover the grid, the text lines are
// alike and evenly spaced, the rules sit between them.

#pragma once

#include <cstdint>

#include "zoning/classify/tables/rule_runs.h"
#include "zoning/classify/tables/text_peaks.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// The candidate: region `index` alone, or with `isGroup` every grouped region that shares its
// group id.
struct TableCandidate {
  int index = 0;
  bool isGroup = false;
};

// What the analysis measured of a candidate.
struct TableFigures {
  RuleFigures rowRules = {};
  RuleFigures columnRules = {};
  PeakFigures rowPeaks = {};
  PeakFigures columnPeaks = {};
  int rowCount = 0;  // Row lines.
  int columnCount = 0;
  std::int64_t inkAll = 0;   // Ink of the candidate, rules included.
  std::int64_t inkRest = 0;  // Ink left once the rules are taken out.
};

struct TableDecision {
  bool accepted = false;
  double confidence = 0;  // The TABLE score to add.
};

// `orientation` is the candidate's after the vote. Reads the regions' classes, scores and areas.
TableDecision EvaluateTableRules(const ZoningState& state, const TableFigures& figures,
                                 int orientation, const TableCandidate& candidate);

}  // namespace vesparol::zoning
