// A level blob that reaches the image border may carry a strip of the border (the lid, the page
// edge, a shadow) grown onto it. The strip is cut away along the sides it touches.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// For every level blob whose box reaches an image side, removes the border bands on those sides
// of its pixels and keeps the largest piece left as the blob's outline, box and area; its run
// shape is left alone. The other pieces become foreground in the label map again, and the bands go
// to no one. A blob of which nothing is left stays as it was. Fails when an outline crosses no row.
[[nodiscard]] ZoningStatus StripBorderBandsFromLevelBlobs(ZoningState& state);

}  // namespace vesparol::zoning
