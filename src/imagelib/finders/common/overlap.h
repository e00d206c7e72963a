// How many pixels two finds have in common.

#pragma once

#include <cstdint>

#include "regiontoolkit/shape_record.h"

namespace vesparol::imagelib {

// For rectangles, upright or turned. Of the rows that both boxes share, only those count on which
// each shape has exactly one run. Columns are not clipped.
std::int64_t MeasureSingleRunOverlap(BoxedRuns a, BoxedRuns b);

// The finders' measure: 0 unless the boxes overlap, then the one above for two rectangles and
// MeasureRunShapeOverlap for anything else.
std::int64_t MeasureRecordOverlap(const ShapeRecord& a, const ShapeRecord& b);

}  // namespace vesparol::imagelib
