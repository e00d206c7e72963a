// Tells which film holder lies on the bed, by the tests that the configuration describes.

#pragma once

#include "services/rgb_image.h"
#include "services/template_type.h"

namespace vesparol {

// Takes the toned analysis image. A test can answer with a number that names no holder.
TemplateType DetectTemplateType(const RgbImage& image);

// Whether the configuration describes any test. Without one, DetectTemplateType answers kUnknown
// whatever the image.
bool CanTellHolders();

}  // namespace vesparol
