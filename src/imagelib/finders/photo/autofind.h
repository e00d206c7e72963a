// Finds the prints on the glass.

#pragma once

#include <optional>
#include "imagelib/core/context.h"
#include "imagelib/finders/photo/photo_results.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// The context needs an image and a resolution. `bedLevels` is the gray peak of the bare bed, if the
// caller knows it; its ends may be any numbers.
AutofindResult FindPrints(VardenmorContext& context, std::optional<Range> bedLevels);

}  // namespace vesparol::imagelib
