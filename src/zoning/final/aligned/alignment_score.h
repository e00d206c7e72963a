// Whether a grown set really forms one line of text: its members split into one piece for each
// peak across the line, scored on how evenly thick, evenly placed and close together the pieces
// are, and, for sets that are not mostly text, on how straight their edges run.

#pragma once

#include <vector>

#include "zoning/core/state.h"
#include "zoning/final/aligned/line_measures.h"

namespace vesparol::zoning {

struct GroupAlignmentRequest {
  const std::vector<bool>& members;  // One flag for each region.
  Axis along;                        // The band the set grew in; pieces are cut across it.
  int gap = 0;                       // The set's typical gap.
  int size = 0;                      // The merged shape's length along the line.
};

// Whether the members form one line (or one column) of text.
bool ScoreGroupAlignment(const ZoningState& state, const AlignedMeasures& measures,
                         const GroupAlignmentRequest& request);

}  // namespace vesparol::zoning
