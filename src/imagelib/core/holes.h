// A frame or a bordered box is traced with all it holds. What lies in its large holes has to be
// analysed on its own.

#pragma once

#include "imagelib/core/context.h"

namespace vesparol::imagelib {

// The holes of more than a square inch in the component at `index`.
int CountLargeHoles(const VardenmorContext& context, int index);

// Where such a hole holds enough ink, appends its pieces to m_components and marks the component
// Structure::kHolesSplitOff. Without a large hole it does nothing, so there is no need to count.
void ExtractHoleContents(VardenmorContext& context, int index);

}  // namespace vesparol::imagelib
