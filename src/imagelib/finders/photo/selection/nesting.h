// A straight line within a picture, such as a horizon, makes a candidate of a part of the photo,
// and often a better one than the whole. These two passes put the whole ahead. They remove nothing.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// Where nested candidates of one width or one height look like a single photo together, the largest
// becomes the rectangle around them all, a little more confident than any of them.
VardenmorStatus MergeNestedGroups(VardenmorContext& context);

// A candidate that is nearly as confident as the best one inside it gets a little ahead of that.
void LiftContainerConfidence(VardenmorContext& context);

}  // namespace vesparol::imagelib
