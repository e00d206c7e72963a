// Photos that the engine's grouping puts together become one photo.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Groups the regions, and replaces each group that is mostly photo and fills its box by one photo
// rectangle at the members' mean skew, appended last; the members leave the list.
[[nodiscard]] ZoningStatus MergePhotoGroups(ZoningState& state);

}  // namespace vesparol::zoning
