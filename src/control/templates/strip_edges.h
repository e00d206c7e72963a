// A strip of film is often shorter than its window. This finds where it begins and ends, as the
// rows at which open light gives way to film.

#pragma once

#include "services/rgb_image.h"

namespace vesparol {

// Moves the top and the bottom onto the ends of the film; a bottom that finds none still loses one
// row. The window must lie inside the image and have a column and two rows.
PixelRect RefineWindowEdges(const RgbImage& image, PixelRect window, int dpi);

}  // namespace vesparol
