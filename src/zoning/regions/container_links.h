// Blobs with holes that hold other blobs become the parents of what they hold, unless a level blob
// inside the same container is closer; and blobs inside the content of a container become the
// children of that content, top down.

#pragma once

#include <span>

#include "zoning/core/records.h"

namespace vesparol::zoning {

// Blobs 0 to levelBlobCount - 1 are level blobs, whose parents are already set. Blobs with equal
// outlines can become each other's parents, so a walk up the parents must be bounded.
void LinkBlobsToContainers(std::span<BlobRecord> blobs, int levelBlobCount);

}  // namespace vesparol::zoning
