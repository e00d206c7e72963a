// Removes the dark bands that enter a map from its border (the shadow of the scanner's frame, the
// edge of the lid or of the page) and keeps what reaches well into the page.

#pragma once

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol {

struct BorderSides {
  bool left = false;
  bool right = false;
  bool top = false;
  bool bottom = false;
};

// The sides of `box` that lie on the border of `image`.
BorderSides SidesOnImageBorder(const Box& box, Size image);

// `pixelsPerInch` is real because the zoning engine's may end in a half. Below 1, nothing happens.
void RemoveBorderBandsAt(LabelMap& map, double pixelsPerInch, BorderSides sides);
void RemoveBorderBands(LabelMap& map, double pixelsPerInch);

}  // namespace vesparol
