// Growing one group of text blobs from a seed along one axis, and what the group leaves in the
// blob list: the text size, band count and direction on its first member, or a default direction
// on a seed that could not try either axis.

#pragma once

#include <array>
#include <vector>

#include "zoning/core/state.h"
#include "zoning/regions/blob_group_features.h"
#include "zoning/regions/group_axis.h"
#include "zoning/regions/group_barriers.h"
#include "zoning/regions/grouping_work.h"

namespace vesparol::zoning {

// One seed's attempt along one axis.
struct GroupAttempt {
  int seed = kNone;
  int parent = kNone;
  int memberCount = 1;
  GroupBox box;
  GroupBands bands;  // The reference band size, pitch and band count.
  bool pitchKnown = false;
  // While the group grows, the blobs carrying its id, so that a join measures the group without
  // a pass over every blob or a sort of its members.
  GroupMembers members;
};

// Marks kInReach every free sibling of the seed at its skew that shares the box's extent along the
// lines and may join along this axis.
void MarkGroupReach(const std::vector<BlobRecord>& blobs, const BlobFeatureList& features,
                    GroupingWork& work, const GroupAxis& axis, int seed, const GroupBox& box);

// Grows the group of the seed round by round from blobs whose lines continue the group's; every
// join measures the group's bands anew. The group takes the id work.groupCount.
void GrowBlobGroup(const ZoningState& state, BlobFeatureList& features, GroupingWork& work,
                   const GroupAxis& axis, const GroupScale& scale, GroupAttempt& attempt);

// Writes the group's result, or gives a seed without members back, then tries side grouping.
// A group made along the axis ends the other axis's attempt: tryAxis holds both axes' flags.
void SettleGroupAttempt(ZoningState& state, BlobFeatureList& features, GroupingWork& work,
                        const GroupAxis& axis, const GroupScale& scale, GroupAttempt& attempt,
                        std::array<bool, 2>& tryAxis);

// For a seed that tried neither axis: a long strip reads along its length, anything else as
// horizontal text of undecided direction.
void GiveDefaultDirection(BlobRecord& blob, const BlobGroupFeatures& f, const GroupScale& scale);

}  // namespace vesparol::zoning
