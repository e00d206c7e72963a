// Some measures exist only for regions: the rectangle test, the rectangle fill, the snapping to a
// skewed rectangle. Blob extraction copies a blob into a temporary region, works on that and
// copies the result back. The blob's kind maps to the region's type and back, so that a round
// trip keeps it.

#pragma once

#include "zoning/core/records.h"

namespace vesparol::zoning {

// A new region with the blob's outline, box and area, typed BACKGROUND for a level blob, PHOTO
// for a photo blob and TEXT otherwise. Its runs are not copied, and nothing else is set.
RegionRecord CopyBlobToRegion(const BlobRecord& blob);

// The blob's shape becomes the region's outline, box and area, without runs; its kind follows the
// region's type, its skew the region's, now known, and its parent is the region's parent.
void CopyRegionToBlob(const RegionRecord& region, BlobRecord& blob);

}  // namespace vesparol::zoning
