// The windows that the configuration gives a film holder.

#pragma once

#include <vector>

#include "services/rgb_image.h"
#include "services/template_type.h"

namespace vesparol {

// In the order of their lines. They can lie anywhere and be inverted: clip them before use.
std::vector<PixelRect> ConfiguredFilmWindows(TemplateType holder, int dpi);

}  // namespace vesparol
