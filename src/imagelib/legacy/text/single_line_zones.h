// Joins the words of headings, captions and other lines that stand alone.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// Rebuilds every zone that has one line in the page's orientation, together with its neighbours on
// that line. The peak fields are not measured again.
VardenmorStatus MergeSingleLineZones(VardenmorContext& context);

}  // namespace vesparol::imagelib
