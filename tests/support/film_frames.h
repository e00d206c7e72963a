// The frames that a film finder of the image-analysis library gives for a drawn preview.

#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "imagelib/core/box_index.h"
#include "imagelib/core/status.h"
#include "regiontoolkit/outline.h"
#include "support/library_context.h"
#include "support/scene.h"

namespace vesparol::test {

using FilmFinder = imagelib::VardenmorStatus (*)(imagelib::VardenmorContext&);

// Checks what every finder promises of its frames, whatever they are: the components are used up,
// and each frame is a visible rectangle of `type`. Returns the boxes in the finder's order.
inline std::vector<Box> FramesFoundBy(FilmFinder finder, imagelib::VardenmorClass type,
                                      const Scene& scene, int dpi) {
  imagelib::VardenmorContext context = Load(scene, dpi);
  EXPECT_EQ(finder(context), imagelib::VS_OK);
  EXPECT_TRUE(context.m_components.empty());
  for (const imagelib::VardenmorRegion& region : context.m_regions) {
    EXPECT_EQ(region.m_type, type);
    EXPECT_FALSE(region.m_hidden);
    EXPECT_EQ(region.m_outline, BoxOutline(region.m_box));
  }
  return imagelib::BoxesOf(context.m_regions);
}

}  // namespace vesparol::test
