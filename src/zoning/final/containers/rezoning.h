// A region zoned again by a second engine on the crop of its box. The zones found inside its
// outline become its children, and the region is excluded while it has any.

#pragma once

#include "zoning/core/region_class.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"
#include "zoning/final/containers/sub_zoning.h"

namespace vesparol::zoning {

struct RezoneOutcome {
  ZoningStatus status = ZS_OK;
  bool done = false;  // False when there was no image, the box was empty, or a step failed.
};

// The region list is unchanged unless the crop gave zones inside the region's outline; it is
// always whole, also after a failure.
RezoneOutcome RezoneRegion(ZoningState& state, RegionClassFlags flags, bool allowed,
                           int regionIndex, CropZoning zoneCrop);

}  // namespace vesparol::zoning
