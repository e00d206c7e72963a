// What a map holds under a run shape. Shapes are clipped to the map.

#pragma once

#include <array>
#include <cstdint>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol {

std::int64_t CountRunShapeForeground(const LabelMap& map, const RunShape& shape,
                                     Range rows = kAllRows);
std::int64_t CountRunShapeNonForeground(const LabelMap& map, const RunShape& shape,
                                        Range rows = kAllRows);

// On the rows of the box, whatever their columns; 0 unless the box lies wholly inside the map.
std::int64_t CountRunShapeValue(const LabelMap& map, BoxedRuns shape, Label value);

// 0 without a pixel.
double RunShapeShareNotBackground(const LabelMap& map, const RunShape& shape,
                                  Range rows = kAllRows);

// Some pixel of the shape, inside its box and the image, lies on the window's foreground.
bool RunShapeHitsWindow(const Window& window, BoxedRuns shape);

bool RunShapeHasSetCode(const LabelMap& map, const RunShape& shape);

inline constexpr int kLevelCount = 256;
using LevelCounts = std::array<int, kLevelCount>;

// How often each byte value occurs under the shape.
LevelCounts CountRunShapeLevels(const ByteMap& plane, const RunShape& shape);

}  // namespace vesparol
