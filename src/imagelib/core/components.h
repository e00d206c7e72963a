// From the thresholded page to its connected components.

#pragma once

#include "imagelib/core/context.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// Builds the maps, the margins and m_components, with m_nonText decided.
void ExtractComponents(VardenmorContext& context);

// ---- Its steps, for a caller with a map of its own.

// Sets the margins, closes the gaps within them and clears the bands along the border.
void JoinInkIntoWords(VardenmorContext& context, LabelMap& ink);

// Empties the map into m_components, judging density by m_labelMap. A map without foreground
// leaves the list as it is.
void TakeComponents(VardenmorContext& context, LabelMap& map);

}  // namespace vesparol::imagelib
