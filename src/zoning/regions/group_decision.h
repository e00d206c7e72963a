// Which of the blobs that may be text belong together as one text zone. Every free candidate is
// taken in list order as a seed; a row group stacks text lines that continue the seed's lines
// (horizontal text), a column group does the same across (vertical text), and side grouping then
// adds the pieces that stand level with the group along its lines. Each group is given an id in
// the features, and its first blob carries the group's text size, band count and direction.

#pragma once

#include "zoning/core/state.h"
#include "zoning/regions/blob_group_features.h"

namespace vesparol::zoning {

// One entry of `features` for each blob of state.m_blobs, with m_groupId preset to kNone.
// Writes m_groupId and m_inGrouping of the features, and the text size, part count and text
// direction of the blobs that carry a group's result or seeded no group. Returns the number of
// groups made; their ids run from 0 in the order they were made. Lists of different lengths make
// no group and change nothing.
int DecideBlobGroups(ZoningState& state, BlobFeatureList& features);

}  // namespace vesparol::zoning
