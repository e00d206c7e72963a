// The map of the ink, and the bridging of the gaps that part the letters of a word.

#pragma once

#include "imagelib/core/context.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// Sets m_labelMap and m_workMap from the gray threshold.
void BuildLabelMap(VardenmorContext& context);

// Sets m_marginX and m_marginY.
void SetMargins(VardenmorContext& context);

// In rows and then columns, a gap after a foreground run becomes `value` when it is no longer than
// its limit. The first closes a gap that runs to the end of the line as well; the second does not.
void CloseShortGaps(LabelMap& map, int rowLimit, int columnLimit, Label value = kLabelForeground);
void CloseInnerGaps(LabelMap& map, int rowLimit, int columnLimit, Label value = kLabelForeground);

}  // namespace vesparol::imagelib
