// Whether two run shapes touch or cross. Touching is tested on the rows of the shorter box (the
// first one's, if they are equally tall), and on the row above and the row below it.

#pragma once

#include "regiontoolkit/shape_record.h"

namespace vesparol {

// Some runs are at most `tolerance` columns apart. Meeting at a corner counts, but only at the top
// or bottom of the shorter shape.
bool RunShapesTouch(BoxedRuns a, BoxedRuns b, int tolerance = 0);

// The share of the compared rows on which they touch.
double CountTouchingRows(BoxedRuns a, BoxedRuns b);

// `b` reaches across the boundary of `a`, rather than holding it or lying inside it.
bool RunShapesCross(BoxedRuns a, BoxedRuns b);

}  // namespace vesparol
