// The level map: a thermometer code per pixel, so that each bit marks the pixels darker than one
// threshold.

#pragma once

#include <cstdint>
#include <span>

#include "regiontoolkit/label_map.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// The code of a level counted from 1, the darkest: 255 >> (level - 1); 0 for a level outside
// 1 to levelCount or when there are more than eight levels.
std::uint8_t LevelCode(int level, int levelCount);

// Each pixel's code 255 >> k for the first threshold k it lies below, 0 when it lies below none.
ByteMap QuantizePlane(const ByteMap& plane, std::span<const std::uint8_t> thresholds);

// The level map of the gray plane. Nothing for an image that is neither gray nor colour.
void BuildLevelMaps(ZoningState& state);

}  // namespace vesparol::zoning
