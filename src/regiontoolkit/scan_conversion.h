// From an outline to the pixels it encloses, by the even-odd rule: the crossings of its edges with
// each row's centre line, sorted, pair up into runs.

#pragma once

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/run_shape.h"

namespace vesparol {

// The runs on rows 0 to rowCount - 1; columns are not clipped. Empty when no such row is crossed.
RunShape ScanConvertPolygon(const OutlinePolygon& outline, int rowCount);

// The same with x and y exchanged: each "row" of the result is a column, its runs ranges of rows.
RunShape ScanConvertColumns(const OutlinePolygon& outline, int columnCount);

// Paints the enclosed pixels foreground. False when the outline crosses no row of the map.
[[nodiscard]] bool RasterizePolygon(LabelMap& map, const OutlinePolygon& outline);

// The share of `box` that the outline's runs on the box's rows amount to; 0 for a box of no area.
double ComputeFillRatio(const OutlinePolygon& outline, const Box& box, int rowCount);

}  // namespace vesparol
