// Tells mounted slides from strips of film in a holder that takes either, by the dark gaps along
// the bed: a mount blocks the light between every two pictures, and a strip hardly anywhere.

#pragma once

#include "services/config_records.h"
#include "services/rgb_image.h"
#include "services/template_type.h"

namespace vesparol {

// Either kSlidesWithoutSlots or kStripsByGaps.
TemplateType TestStripGaps(const RgbImage& image, const StripGapsTest& test, int dpi);

}  // namespace vesparol
