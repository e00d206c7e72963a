// How the final passes change a region's type: its evidence for the new class is raised first,
// so that the scores and the type agree.

#pragma once

#include "zoning/core/records.h"
#include "zoning/core/region_class.h"

namespace vesparol::zoning {

// The share of the evidence by which a retyped region's new class is raised.
inline constexpr double kRetypeConfidence = 0.05;

void RetypeRegion(RegionRecord& region, RegionClass type);

}  // namespace vesparol::zoning
