// Which blob holds a given blob. Blobs nest: content lies on a level blob, which lies on the page
// background. The search runs among the leading blobs of the list and falls back through ever
// weaker tests, so that every blob gets an answer.

#pragma once

#include <optional>
#include <span>

#include "regiontoolkit/geometry.h"
#include "zoning/core/records.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// The candidates are blobs 0 to candidateCount - 1 (as many as the list holds); blob i may lie
// beyond them. kNone without candidates or for an i outside the list, 0 when no test finds
// anything. Blob i may be its own answer when it is a candidate. Nothing when an outline crosses
// no row of the image.
std::optional<int> FindContainingBlob(std::span<const BlobRecord> blobs, int candidateCount, int i,
                                      Size image);

// The same search among the level blobs for blob i's m_parent; a level blob that no other
// level blob holds is its own parent. Blobs with equal outlines can become each other's parents,
// so a walk up the parents must be bounded. Fails when an outline crosses no row of the image.
[[nodiscard]] ZoningStatus AssignBlobParent(std::span<BlobRecord> blobs, int candidateCount, int i,
                                            Size image);

}  // namespace vesparol::zoning
