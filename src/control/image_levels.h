// The levels of a whole image, where those of one box of it have already been counted.

#pragma once

#include <optional>

#include "control/analysis_run.h"
#include "services/histogram.h"
#include "services/rgb_image.h"

namespace vesparol {

// The luma histogram of every pixel. Kept levels must be of the image as it is; only the pixels
// outside their box are then counted.
Histogram LevelsOfImage(const RgbImage& image, const std::optional<BoxLevels>& kept);

}  // namespace vesparol
