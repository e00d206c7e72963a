// Gives a component or a region a simpler shape. The record changes only on success, and not at all
// when the image is empty. VS_FAILED means that the new shape would have no row in the image.

#pragma once

#include "imagelib/core/status.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol::imagelib {

// The outline, runs and area of `box`. The record's own box is the caller's to set.
VardenmorStatus RectangularizeRegion(ShapeRecord& record, const Box& box, Size image);

// The smallest rectangle around it that follows the skew. A record stays as it is, with VS_OK, when
// it has four corners already, however they lie, or when the rectangle would leave the image.
VardenmorStatus SquareRegionToSkew(ShapeRecord& record, double skewRadians, Size image);

// The shape with its spans filled along rows and then columns, which closes its holes and bays.
VardenmorStatus RetraceRegion(ShapeRecord& record, Size image);

}  // namespace vesparol::imagelib
