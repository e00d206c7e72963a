// The statistics of a whole image's levels, where those of one box of it have already been counted.

#pragma once

#include <optional>

#include "control/analysis_run.h"
#include "services/histogram.h"
#include "services/rgb_image.h"
#include "services/running_stats.h"

namespace vesparol {

// Those of the luma of every pixel. Kept levels must be of the image as it is; only the pixels
// outside their box are then counted.
RunningStats LevelStatsOfImage(const RgbImage& image, const std::optional<BoxLevels>& kept);

}  // namespace vesparol
