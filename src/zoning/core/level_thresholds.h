// The eight gray levels of a page. Thresholds start in the valleys of the smoothed histogram and
// are then fitted to the content: narrow sparse bands between denser ones dissolve, and a page
// whose gray values crowd into few bins gets its outermost threshold moved next to the main peak.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// The page's histogram, its smoothed copy and the level thresholds. Nothing for an image that
// is neither gray nor colour.
void BuildLevelHistograms(ZoningState& state);

// `levelCount` thresholds, ascending, placed in the valleys of the smoothed histogram and then
// adjusted. `dpi` sets how much ink a band must hold to survive.
std::vector<std::uint8_t> FillLevelThresholds(std::span<const int> smoothed, int levelCount,
                                              Resolution dpi);

// Adjusts the thresholds to the content; `minWidth` is the narrowest band that is kept as it is.
void ComputeLevelThresholds(std::span<const int> smoothed, std::span<std::uint8_t> thresholds,
                            int minWidth, Resolution dpi);

}  // namespace vesparol::zoning
