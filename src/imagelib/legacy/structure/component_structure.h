// Which of the components that might be text really look like it.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// Merges rows of thin strokes, measures the peak fields, sets m_structure, and splits off what lies
// in the holes of large structured components.
VardenmorStatus AnalyseComponentStructure(VardenmorContext& context);

}  // namespace vesparol::imagelib
