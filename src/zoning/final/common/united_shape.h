// Two regions that touch become one: both are painted into a window and the outline around them
// is traced again, so that the gap between them and the holes inside are filled.

#pragma once

#include <optional>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol::zoning {

struct UnitedShape {
  ShapeRecord shape;  // The first piece in raster order, in image coordinates.
  bool whole = true;  // That piece holds every pixel of both.
};

// The outline of both run shapes as painted into a window over `box`. Shapes that meet only at a
// corner would trace as two pieces, so one background pixel at that corner is filled first.
// Nothing when the window holds no pixel of either, or overhangs the image's right or bottom side.
std::optional<UnitedShape> TraceUnitedShape(const RunShape& first, const RunShape& second,
                                            const Box& box, Size image);

}  // namespace vesparol::zoning
