// What the junk rules ask about a shape: how dark it is, how closely it keeps to the edge of the
// scan, and how even its tone is. Shapes are clipped to the image.

#pragma once

#include <cstdint>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/run_shape.h"

namespace vesparol::imagelib {

// The levels by which the shape's pixels fall short of the threshold, added up.
std::int64_t SumDarkness(const ByteMap& plane, const RunShape& shape, int threshold);

bool TouchesBorder(const Box& box, Size image);

struct EdgeDistance {
  double mean = 0;                // In pixels, to the nearest edge of the image.
  std::int64_t borderPixels = 0;  // Those on its outermost rows and columns.
};

EdgeDistance MeasureEdgeDistance(const RunShape& shape, Size image);

// The pixels that are neither nearly black nor of the shape's main tone.
struct OutsidePeakPixels {
  std::int64_t count = 0;
  double share = 0;
};

OutsidePeakPixels MeasureOutsidePeakPixels(const ByteMap& plane, const RunShape& shape);

}  // namespace vesparol::imagelib
