// The level passes give pixels to level blobs by gray level alone. Each blob is corrected at pixel
// scale: pixels of far-off colour are handed back as content, and unclaimed pixels on the blob's
// edge that sit on a gray ramp, or next to the image border, are taken in.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Works on every blob of the list and on the label map; nothing without a label map. A blob that
// took pixels gets its outline traced anew, with box, run shape and area to match, unless its
// pixels then fall apart. Builds missing run shapes. Fails when an outline crosses no row.
[[nodiscard]] ZoningStatus RefineLevelBlobsByHistogram(ZoningState& state);

}  // namespace vesparol::zoning
