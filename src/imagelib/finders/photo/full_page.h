// Whether all that lies on the bed is one block against its edge: a page, or one large print.

#pragma once

#include <optional>
#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// The box of that block. `content` is foreground on the edges that belong to something on the bed.
std::optional<Box> FindFullPageContent(const LabelMap& content, int dpi);

// The lines from the first to the last that rise above the profile's noise, less a narrow strip at
// either end that a wide gap parts from the rest. Each line is `across` pixels long. The result
// may be empty.
Range TrimProfile(std::span<const int> profile, int across, int dpi);

}  // namespace vesparol::imagelib
