// Puts rules and dashed lines back together.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// Replaces the thin text components that line up along or across the text lines by one rectangle
// for each unbroken stretch of them. Long ones are marked Structure::kStrokeRectangle.
VardenmorStatus MergeStrokeGroups(VardenmorContext& context);

}  // namespace vesparol::imagelib
