// Photo regions whose gray histogram is a few narrow peaks, as that of a drawing, a chart or a
// cartoon is. The region's own histogram is cut into gray bands around its own level, each other
// band's pixels are joined into components, and when large components carry most of the pixels
// off the region's level, the region leans toward DRAWING.

#pragma once

#include <optional>
#include <span>
#include <vector>

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// The region's own band [lo, hi) of gray values and its level (0 for the lightest band).
struct OwnBand {
  int level = 0;
  int lo = 0;
  int hi = 0;
};

// levelCount ascending thresholds over a histogram of n bins that keep the own band as one band of
// the partition and put the others at the histogram's deepest-set valleys. Nothing when the
// arguments admit no partition.
std::optional<std::vector<int>> SelectHistogramThresholds(std::span<const int> histogram,
                                                          int levelCount, const OwnBand& own);

// Adds an increment toward DRAWING to every photo region (neither from text nor a whole gray
// level) whose components of the other bands qualify. Builds missing histograms on the way.
// Fails only when a histogram cannot be built or a component's outline crosses no row.
[[nodiscard]] ZoningStatus ScoreLevelComponents(ZoningState& state);

}  // namespace vesparol::zoning
