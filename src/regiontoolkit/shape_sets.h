// Union and intersection of two run shapes, by merging the sorted runs of each row.

#pragma once

#include <cstdint>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol {

// The union on the rows of both boxes, clipped to the image. Runs that touch are joined and empty
// ones dropped.
RunShape UniteRunShapes(BoxedRuns a, BoxedRuns b, Size image);

// Gives `target` the runs of the union, but not its outline, box or area. False, with nothing
// changed, when the union is empty.
[[nodiscard]] bool UniteRecordRunShapes(ShapeRecord& target, BoxedRuns other, Size image);

// The number of common pixels. They are sought on the rows that both boxes share, from column 0
// up to the nearer of their right sides.
std::int64_t MeasureRunShapeOverlap(BoxedRuns a, BoxedRuns b);

// The same, but 0 at once unless the boxes overlap.
std::int64_t CountSharedPixels(BoxedRuns a, BoxedRuns b);

struct ShapeIntersection {
  std::int64_t count = 0;
  std::int64_t differing = 0;  // Those where the map does not hold the value.
};

ShapeIntersection MeasureRunShapeIntersection(BoxedRuns a, BoxedRuns b, const LabelMap& map,
                                              Label value);

// The common pixels become background.
void EraseRunShapeIntersection(LabelMap& map, BoxedRuns a, BoxedRuns b);

}  // namespace vesparol
