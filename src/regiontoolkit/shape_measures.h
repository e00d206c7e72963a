// Measures of a single run shape.

#pragma once

#include <cstdint>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/run_shape.h"

namespace vesparol {

// The pixels inside the image.
std::int64_t RunShapeArea(const RunShape& shape, Size image);
std::int64_t RunShapeAreaInRows(const RunShape& shape, Size image, Range rows);

// The pixels on these rows, whatever their columns.
std::int64_t RunShapeAreaInRows(const RunShape& shape, Range rows);

// The mean pixel centre on these rows; (0, 0) without a pixel.
RealPoint RunShapeCentroid(const RunShape& shape, Range rows = kAllRows);

// Of the pixels on these rows, the share inside `rect`; 0 without a pixel.
double RunShapeShareInRect(const RunShape& shape, const Box& rect, Range rows = kAllRows);

}  // namespace vesparol
