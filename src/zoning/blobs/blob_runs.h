// Blob run shapes are built from the outline on demand, over the rows of the image.

#pragma once

#include "regiontoolkit/scan_conversion.h"
#include "zoning/core/records.h"

namespace vesparol::zoning {

// Builds the run shape unless the blob has one. False when the outline crosses no row, which
// leaves the blob without runs.
[[nodiscard]] inline bool EnsureBlobRuns(BlobRecord& blob, int imageHeight) {
  if (blob.m_runs.IsEmpty()) blob.m_runs = ScanConvertPolygon(blob.m_outline, imageHeight);
  return !blob.m_runs.IsEmpty();
}

}  // namespace vesparol::zoning
