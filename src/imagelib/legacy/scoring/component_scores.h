// Class scores that follow from a component's lines and structure. Each step sets all five scores
// of the components it is about.

#pragma once

#include "imagelib/core/context.h"

namespace vesparol::imagelib {

void ScoreTextByLineCount(VardenmorContext& context);
void ScoreStructuredComponents(VardenmorContext& context);

}  // namespace vesparol::imagelib
