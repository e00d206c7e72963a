// An empty window of a film holder shows the bare lamp: very bright, and even.

#pragma once

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol::imagelib {

// The share of the frame's pixels that are hardly darker than its mean, if at all. It is 0 unless
// that mean is very bright, and for a record without a shape.
double MeasureBlankFrame(const ShapeRecord& frame, const ByteMap& gray);

}  // namespace vesparol::imagelib
