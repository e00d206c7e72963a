// From gray levels to the map of the places where film can be.

#pragma once

#include <optional>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// Foreground where the level lies in the range.
LabelMap MapOfLevels(const ByteMap& gray, Range levels);

// Removes the bed's border and thin lines, unless the map is too small to show a whole bed.
void CleanWholeBedMap(LabelMap& map, int dpi);

// The windows of a holder: what its pieces enclose once their outlines are filled, less what is
// foreground in `dark`. Nothing when a piece cannot be filled.
std::optional<LabelMap> MapOfWindows(LabelMap holder, const LabelMap& dark);

}  // namespace vesparol::imagelib
