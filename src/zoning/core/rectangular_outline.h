// Whether an outline is a rectangle, possibly turned, such as the outline of a picture: lines are
// fitted to its four sides, their angles vote, and the fitted rectangle must fill the box.

#pragma once

#include "regiontoolkit/geometry.h"
#include "zoning/core/records.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

struct RectangleTest {
  ZoningStatus status = ZS_OK;  // Fails for an outline that crosses no row or no column.
  bool isRectangle = false;
};

// Always rewrites the region's skew: the measured one for a rectangle, else 0. A rectangle's run
// shape becomes the row scan conversion of its outline; its area stays.
RectangleTest TestRectangularOutline(RegionRecord& region, Size image, Resolution dpi);

}  // namespace vesparol::zoning
