// The page as the zoning engine sees it: the zones that carry content, the way their text runs,
// and the box around them.

#pragma once

#include <optional>

#include "regiontoolkit/geometry.h"
#include "services/rgb_image.h"
#include "zoning/core/state.h"

namespace vesparol {

// The box around the kept zones, in analysis pixels, with the page's skew in radians.
struct ZonedPage {
  Box box;
  double skew = 0;
};

// Drops the backgrounds, the excluded zones and those whose pixels in `image` are too even for
// their type. `image` is the one the engine zoned.
void RemoveUnwantedZones(zoning::ZoningState& state, const RgbImage& image);

// 0 or 90 degrees: which way most of the text runs.
int OrientationFromZones(const zoning::ZoningState& state);

// Nothing when no zone shows content.
std::optional<ZonedPage> BoundingBoxFromScanBedAnalysis(const zoning::ZoningState& state);

}  // namespace vesparol
