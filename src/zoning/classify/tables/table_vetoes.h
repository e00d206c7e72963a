// The vetoes of the table rules: text lines too tall or uneven, text running past the rules or
// without rules across it, columns set close, and a drawing ruled in one direction only each turn
// a candidate down however many points it scored.

#pragma once

#include "zoning/classify/tables/table_measures.h"

namespace vesparol::zoning {

struct TableVerdict {
  const TableMeasures& measures;
  const ZoningState& state;
  const TableCandidate& candidate;
  int threshold;        // The points its set needs.
  int confidenceCount;  // Points above the threshold.
};

// Whether any veto turns the candidate down.
bool IsTableVetoed(const TableVerdict& verdict);

}  // namespace vesparol::zoning
