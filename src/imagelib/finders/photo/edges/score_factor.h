// The score that a rectangle has to exceed. The better a grid's ordinary rectangles are supported,
// the more it takes to stand out, and more again where one of them has the size of a print.

#pragma once

#include "imagelib/finders/photo/edges/line_grid.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

bool HasPrintSizeRectangle(const LineGrid& grid, Resolution dpi);

enum class RectangleKind { kLinePairs, kEdgeBounded };

double ComputeRectangleScoreFactor(const LineGrid& grid, RectangleKind kind, bool printSizeSeen);

}  // namespace vesparol::imagelib
