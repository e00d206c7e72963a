// A drawn preview loaded into the image-analysis library.

#pragma once

#include <gtest/gtest.h>

#include "imagelib/core/components.h"
#include "imagelib/core/context.h"
#include "imagelib/core/image_input.h"
#include "imagelib/core/threshold.h"
#include "support/scene.h"

namespace vesparol::test {

// Describes the scene's samples to the library, with `dpi` for both axes. A failed load is
// reported as a test failure, but the context is still returned, so the caller runs on.
inline imagelib::VardenmorContext Load(const Scene& scene, int dpi = 75) {
  const RgbImage& image = scene.Image();
  imagelib::VardenmorContext context;
  EXPECT_EQ(InternalizeData(context, {.bitsPerPixel = RgbImage::kBitsPerPixel,
                                      .size = {image.Width(), image.Height()},
                                      .resolution = {dpi, dpi},
                                      .data = image.Samples().data()}),
            imagelib::VS_OK);
  return context;
}

// The same, thresholded and cut into components.
inline imagelib::VardenmorContext LoadComponents(const Scene& scene, int dpi = 75) {
  imagelib::VardenmorContext context = Load(scene, dpi);
  // The threshold has to come first, since the components are cut from the thresholded image. Both
  // steps leave their results in the context.
  ComputeBackgroundThreshold(context);
  ExtractComponents(context);
  return context;
}

}  // namespace vesparol::test
