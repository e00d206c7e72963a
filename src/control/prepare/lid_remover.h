// Where nothing covers the glass, the preview shows the inside of the lid with its seams and
// shadows. A stored image of the empty lid lets them be painted out.

#pragma once

#include "services/config_records.h"
#include "services/rgb_image.h"

namespace vesparol {

// The configured algorithm, where one that does not exist counts as kBrightnessBoost.
LidAlgorithm ConfiguredLidAlgorithm();

bool ShouldRemoveLid();

// Takes the linear analysis image and leaves one that needs no tone curve. False, with the image
// unchanged, when the lid's image cannot be loaded. May overwrite param::scannerLidColor.
[[nodiscard]] bool RemoveLid(RgbImage& image);

}  // namespace vesparol
