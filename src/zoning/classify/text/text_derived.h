// Regions that came from text but stand tall for their number of lines may be pictures, drawings,
// tables or handwriting that the grouping took for text. Their histogram peaks, their place inside
// the parent, their shape and the runs of their off-level pixels vote for those classes.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// The runs of a region's ink, its pixels at another gray level than its own, along every row and
// then down every column. All 0 when nothing can be measured: an empty box, no outline, or no
// valid parent.
struct LevelMaskRuns {
  int longestRun = 0;
  double meanRun = 0;
  int runCount = 0;
};
LevelMaskRuns RenderRegionLevelMask(const ZoningState& state, int i);

// Scores the tall text-born regions, then the photo regions by their level components. Fails only
// when a region's histograms cannot be built.
[[nodiscard]] ZoningStatus ScoreTextDerivedRegions(ZoningState& state);

}  // namespace vesparol::zoning
