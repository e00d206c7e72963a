// The histogram pass of the region scores: how a region's gray values gather into a few peaks or
// spread over many, how much of it lies off its own gray level, and for colour pages how its
// channel differences and its fine texture look. It also decides the colour flag of the regions
// it votes on.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Adds one unit of evidence to every region that came neither from text nor from a whole gray
// level, unless it looks like a single line of text; sets their sub-types and, on colour pages,
// their colour flags. Builds missing histograms on the way. Does nothing on a page of another
// depth; fails only where a histogram cannot be built.
[[nodiscard]] ZoningStatus ScoreRegionHistograms(ZoningState& state);

}  // namespace vesparol::zoning
