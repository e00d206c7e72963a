// Whether a region and a blob share a row extent.

#pragma once

#include <optional>

#include "regiontoolkit/geometry.h"
#include "zoning/core/records.h"

namespace vesparol::zoning {

enum class RowOverlap {
  kApart,
  kOverlapping,  // On some row their extents overlap, whether or not their runs interleave.
  kBadOutline,   // A run shape had to be built and the outline crosses no row.
};

// Compares, row by row, the span from each shape's first run to its last. A run shape that is
// missing is built from the outline over the image rows and kept.
RowOverlap RegionOverlapsBlob(RegionRecord& region, BlobRecord& blob, int imageHeight);

}  // namespace vesparol::zoning
