// From the pieces of the item map to one shape for each item.

#pragma once

#include <cstdint>
#include <vector>

#include "imagelib/core/records.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol::imagelib {

// On a bed that their boxes leave more than half free, each piece takes in the later ones that its
// growing box overlaps, and the space between them. They must be as TakeRegions gives them.
std::vector<ShapeRecord> MergeSparsePieces(std::vector<ShapeRecord> pieces, Size image);

// ---- Both return the number of pixels that are given up.

// Those of less than a square inch.
std::int64_t RemoveSmallItems(std::vector<ShapeRecord>& items, int dpi);

// The smaller of two that overlap, or the later if they are equal.
std::int64_t RemoveOverlappedItems(std::vector<VardenmorComponent>& items);

}  // namespace vesparol::imagelib
