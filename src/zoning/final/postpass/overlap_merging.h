// The last merge of the post-pass: zones that still share pixels become one.

#pragma once

#include <cstdint>

#include "zoning/core/region_class.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Each kept zone other than a background takes in, one after another, every kept zone no larger
// than itself that shares a pixel with it; the absorbed ones are excluded.
[[nodiscard]] ZoningStatus MergeOverlappingZones(ZoningState& state);

// The type of two merged zones of different types, from the pixels that each brings: `into`
// counts the union, `absorbed` what it had.
RegionClass MergedZoneType(RegionClass into, std::int64_t intoArea, RegionClass absorbed,
                           std::int64_t absorbedArea);

}  // namespace vesparol::zoning
