// A skew for every blob, and a text direction where the evidence is clear. Each blob chooses
// between the edge and the centroid estimators and gets a support for its angle; the consensus of
// its group then has the last word.

#pragma once

#include <cstdint>

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Sets the skew and direction fields of the blobs and the page skew.
[[nodiscard]] ZoningStatus EstimateBlobSkews(ZoningState& state);

// Blob i's pixels on the image border: whole first and last rows, one a row on the left and right
// sides. 0 for an invalid index or an empty image.
std::int64_t CountBlobBorderPixels(const ZoningState& state, int i);

}  // namespace vesparol::zoning
