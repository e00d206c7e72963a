// Whether something that was found is worth reporting.

#pragma once

#include "services/histogram.h"
#include "services/rgb_image.h"
#include "zoning/core/region_class.h"

namespace vesparol {

// The box is too thin, too small or too elongated to be a page or a photo.
bool IsInvalidRegion(PixelRect box, int dpi, double minSquareInches);

// The pixels in the box vary too little for the content that the zone's type claims.
bool IsBlankZone(const RgbImage& image, PixelRect box, zoning::RegionClass type);
// The same, from the levels of the box.
bool IsBlankZone(const Histogram& levels, PixelRect box, zoning::RegionClass type);

}  // namespace vesparol
