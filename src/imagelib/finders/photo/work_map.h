// The map of all that is darker than the bed, and the measures with which it is adapted to a scan.

#pragma once

#include "imagelib/core/context.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/shape_counts.h"

namespace vesparol::imagelib {

// What was done to m_labelMap to make m_workMap of it.
struct WorkMapEdits {
  LabelMap borderBands;  // Foreground where ink along the image's border was removed.
  int gapLimit = 0;      // Gaps of up to this many pixels were closed.
};

// Sets m_histogram, m_thresholds, m_labelMap and m_workMap.
WorkMapEdits BuildWorkMap(VardenmorContext& context);

// A threshold that leaves next to nothing dark moves up to the emptiest level among the darkest
// pixels. Any other is returned as it is.
int MoveThresholdToValley(const LevelCounts& histogram, int threshold);

// The longest gap, in pixels, that is worth closing in this map.
int MeasureRunStatistics(const LabelMap& map, Resolution dpi);

// The map becomes background where the mask, which has the same size, holds the value.
void ClearWhereMaskHolds(LabelMap& map, const LabelMap& mask, Label value);

}  // namespace vesparol::imagelib
