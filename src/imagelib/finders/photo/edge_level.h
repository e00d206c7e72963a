// The edge strength from which a pixel counts as an edge rather than as the bed's noise.

#pragma once

#include "regiontoolkit/shape_counts.h"

namespace vesparol::imagelib {

// From the histogram of the strengths. At least 8, and seldom above 32.
int EstimateBackgroundLevel(const LevelCounts& histogram);

// From the gray threshold alone: 8 for the default or a lighter one, rising to 32 as it darkens.
int EdgeLevelForThreshold(int grayThreshold);

}  // namespace vesparol::imagelib
