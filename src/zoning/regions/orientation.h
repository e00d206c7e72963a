// Which way text runs: on each blob, and on the page. The blobs whose lines were measured carry a
// decided direction; these routines spread those decisions to the others and read the page's text
// orientation off them.

#pragma once

#include <span>

#include "zoning/core/records.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// An area vote over the decided blobs. When one direction holds all the decided area, every blob
// takes it; when it holds ten times the other's share, the undecided blobs do; otherwise nothing
// changes.
void VoteBlobOrientation(std::span<BlobRecord> blobs);

// Sets the page's text orientation, 0 or 90, from the decided blobs, then decides the remaining
// blobs from those that share their parent, bottom up through the parents. An empty list changes
// nothing.
void DecidePageOrientation(ZoningState& state);

}  // namespace vesparol::zoning
