// Whether one region, or a group of adjacent regions, is a table. The candidate is rendered into
// a mask of ink and paper, seen through row lines and column lines that follow its skew, and each
// line is classed as a rule, text or nearly empty. The rules are counted and taken out of the
// mask; what ink is left rises and falls with the text rows and text columns. A table is a grid
// of rules around regular text, or text set in regular rows and columns; a vote on the shapes of
// those rows and columns settles the text orientation on the way.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

struct TableCandidateResult {
  // ZS_FAILED: the table region of an accepted group crosses no row of the image.
  ZoningStatus status = ZS_OK;
  bool accepted = false;  // A table was recorded.
};

// Region `index` is a candidate of its own when its group id is kNone, else its group: the
// regions below `groupedCount` that share the id. An accepted single region gets TABLE raised
// and its rule count as part count; an accepted group is replaced by a rectangular TABLE region
// appended to the list, which becomes the members' parent. A rejected candidate whose text the
// orientation vote turned is set back to the orientation that most of its area holds (upright on
// a tie), every member alike. Nothing is changed for an invalid index, an image or resolution
// without extent, or a candidate box outside the image.
[[nodiscard]] TableCandidateResult AnalyseTableCandidate(ZoningState& state, int groupedCount,
                                                         int index);

}  // namespace vesparol::zoning
