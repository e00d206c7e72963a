// How far each sample stands out above its eight neighbours. Only the bright side of an edge
// responds, since negative values are cut off.

#pragma once

#include "services/rgb_image.h"

namespace vesparol {

// The map of the part of `rect` inside the image. Neighbours are read beyond the rectangle, so this
// is a cut-out of the whole image's map, whose outermost rows and columns are 0.
RgbImage LaplaceMap(const RgbImage& image, PixelRect rect);

}  // namespace vesparol
