// Where something lies on the bed, without the scratches and shadows that only look like it.

#pragma once

#include <optional>

#include "imagelib/core/context.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// Foreground on the items. `bedLevels` takes the place of the measured gray peak.
LabelMap BuildItemMap(const VardenmorContext& context, std::optional<Range> bedLevels);

// Clears the foreground that enters from the map's border and ends again soon after.
void ClearShortEdgeRuns(LabelMap& map, int dpi);

}  // namespace vesparol::imagelib
