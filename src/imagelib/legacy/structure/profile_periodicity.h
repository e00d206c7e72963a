// Whether a component's projection profiles show lines of text.

#pragma once

#include "imagelib/core/context.h"

namespace vesparol::imagelib {

// Sets the four peak fields of the component at `index`, and may mark it Structure::kUnlikeText.
void MeasureProfilePeriodicity(VardenmorContext& context, int index);

}  // namespace vesparol::imagelib
