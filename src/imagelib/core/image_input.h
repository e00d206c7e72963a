// The only way an image enters the library.

#pragma once

#include <cstdint>

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// Rows top to bottom without padding; a pixel is one gray byte or R, G, B.
struct InputImage {
  int bitsPerPixel = 0;
  Size size;
  Resolution resolution;
  const std::uint8_t* data = nullptr;
};

// Starts the context afresh with a copy of the image. It is left empty on failure, and also, with
// VS_OK, for a depth other than 8 and 24.
VardenmorStatus InternalizeData(VardenmorContext& context, const InputImage& image) noexcept;

}  // namespace vesparol::imagelib
