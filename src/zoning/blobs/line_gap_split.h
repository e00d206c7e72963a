// A content blob of text can span several paragraphs or columns that touch only through noise.
// Once its skew is known reliably, its crop is cut along the empty slanted lines between them and
// each piece becomes a text-like blob with that skew.

#pragma once

#include "regiontoolkit/label_map.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Blob i is cut along the line gaps of the image-sized raster map under its outline. Without a
// reliable skew the blob is left as it is, except that it may get its run shape. Otherwise the
// first piece replaces it and the others are appended; all carry no runs, level kNoLevel, no
// kind and the skew. Fails when the outline crosses no row of the image.
[[nodiscard]] ZoningStatus SplitBlobAtLineGaps(ZoningState& state, int i, const LabelMap& raster);

}  // namespace vesparol::zoning
