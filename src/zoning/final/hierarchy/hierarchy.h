// The hierarchy after the layout passes: own indexes, the main background, nesting levels, the
// background that underlies everything, colour verdicts, histograms and the types they refine.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

[[nodiscard]] ZoningStatus FinalizeRegionHierarchy(ZoningState& state);

// One visible background becomes the main one, and the orphaned backgrounds become its children.
void ChooseMainBackground(ZoningState& state);

// Depth below the structural regions (background levels and containers); roots are 0.
void ComputeNestingLevels(ZoningState& state);

// Flags (sub-type 1) the first root background whose pixels meet those of every typed region
// outside its subtree.
void FlagBackgroundOverlaps(ZoningState& state);

}  // namespace vesparol::zoning
