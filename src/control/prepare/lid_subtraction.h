// Lid removal by subtraction: only what is darker than the lid at its place remains, against white.

#pragma once

#include <string_view>

#include "services/rgb_image.h"

namespace vesparol {

// Both images are linear. `lid` is no larger than `image`, and what it does not cover is left
// alone. Sets param::scannerLidColor for the image as it is afterwards.
//
// `settings` holds up to five integers, each 240 when missing: a white level and a lid colour, a
// limit in percent, and a second white level and lid colour. The second pair applies when more of
// the image than the limit is a little darker than the lid.
void RemoveSubtractive(RgbImage& image, const RgbImage& lid, std::string_view settings);

}  // namespace vesparol
