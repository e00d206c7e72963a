// How sure it is, from 0 to 1, that these scored components lie on a page.

#pragma once

#include <span>

#include "imagelib/core/records.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// From the blocks of text with at least three lines.
double ScoreComponentLines(std::span<const VardenmorComponent> components, Size image);

// From the area of the pictures that keep clear of the image's border, less that of the other
// pictures and of the junk.
double ScoreComponentAreas(std::span<const VardenmorComponent> components, Size image,
                           Resolution dpi);

}  // namespace vesparol::imagelib
