// Lid removal by likeness: a pixel that looks like the lid at its place is taken to be the lid.

#pragma once

#include <cstdint>

#include "services/rgb_image.h"

namespace vesparol {

// Paints `lidColour` over every pixel whose channels are all within `tolerance` levels of one lid
// pixel at or near its place. Both images are toned. `lid` is no larger than `image`, and what it
// does not cover is left alone.
void PaintLidMatches(RgbImage& image, const RgbImage& lid, int tolerance, std::uint8_t lidColour);

}  // namespace vesparol
