// The text orientation of a table candidate, from the shapes of its text rows and columns.

#pragma once

#include "zoning/classify/tables/table_rules.h"

namespace vesparol::zoning {

// Re-decides the text orientation (0 or 90) of the candidate; a changed orientation is written
// to `orientation` and to the candidate's regions. Returns whether it changed.
bool VoteRegionOrientation(ZoningState& state, const PeakFigures& rows, const PeakFigures& columns,
                           int& orientation, const TableCandidate& candidate);

// Turns the candidate's regions to the other orientation, undoing a vote.
void ToggleRegionOrientation(ZoningState& state, const TableCandidate& candidate);

}  // namespace vesparol::zoning
