// Which gray levels are ink and which are paper.

#pragma once

#include "imagelib/core/context.h"

namespace vesparol::imagelib {

// Sets m_histogram, unless it exists or there is no image.
void BuildGrayHistogram(VardenmorContext& context);

// The minimum-error threshold of the histogram of an image of that size; kDefaultThreshold when
// the rule comes to a dead end.
int MinimumErrorThreshold(const LevelCounts& histogram, Size image);

// Sets m_thresholds.
void ComputeBackgroundThreshold(VardenmorContext& context);

}  // namespace vesparol::imagelib
