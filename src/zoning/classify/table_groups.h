// Tables among the regions of the first choice of types. A table is a grid of rules on the page's
// background: its regions fill their boxes, and their pixels lie mostly in the gray band of the
// level they stand on. Single regions and groups of adjacent regions that look so are handed to
// the table detector; a group it accepts gives way to the one table region the detector appends.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Groups the regions first when that has not been done. Removes the members of every accepted
// group, keeping the group ids in step with the list. Fails when a container's outline crosses no
// row or the detector fails.
[[nodiscard]] ZoningStatus DetectTableGroups(ZoningState& state);

}  // namespace vesparol::zoning
