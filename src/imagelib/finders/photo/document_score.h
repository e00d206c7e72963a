// Tells a page that was taken for a single photo.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/finders/photo/photo_results.h"

namespace vesparol::imagelib {

// The context needs an image and a resolution. Replaces its components and uses up m_residualMap.
DocumentScore ScoreDocumentContent(VardenmorContext& context, double limit);

}  // namespace vesparol::imagelib
