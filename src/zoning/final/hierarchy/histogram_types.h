// Types that a region's gray histogram settles once the layout is final, and the fresh histograms
// of pictures.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Marks flat-toned regions with sub-type 1: text held by at most two gray peaks, and patches
// lying in the gray bands of the backgrounds under them, which count as text from then on; a photo
// among those becomes a drawing.
[[nodiscard]] ZoningStatus RefineTypesByHistogram(ZoningState& state);

// Photos and colour drawings get histograms of their interior only, without the margins where
// they blend into the paper around them.
[[nodiscard]] ZoningStatus RecomputePictureHistograms(ZoningState& state);

}  // namespace vesparol::zoning
