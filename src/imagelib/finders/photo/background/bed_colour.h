// What the bare bed looks like, and which pixels do not look like it.

#pragma once

#include "imagelib/core/context.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// Both ends included. They may lie a little outside 0 to 255.
struct BedGrays {
  int darkest = 0;
  int lightest = 0;
};

// The bed's peak in the gray levels along the image's border.
Range FindBedPeak(const ByteMap& gray, Resolution dpi);

// The peak, whose ends may be any numbers, with a tolerance.
BedGrays GraysAround(Range peak);

// A patch of another hue that is no wider than this many pixels still counts as bed.
int HueGapLimit(const VardenmorContext& context);

// Foreground where a pixel lacks the bed's gray level or, in a colour image, its hue.
LabelMap MarkUnlikeBed(const VardenmorContext& context, BedGrays grays);

}  // namespace vesparol::imagelib
