// Extends a group of text lines, or a lone seed, along its lines: the candidates that stand level
// with it (the rest of a line split into several blobs, a caption beside a word) join while their
// band size matches, no gap between them is too wide and nothing foreign stands in the way.

#pragma once

#include <vector>

#include "zoning/core/state.h"
#include "zoning/regions/blob_group_features.h"
#include "zoning/regions/group_axis.h"
#include "zoning/regions/grouping_work.h"

namespace vesparol::zoning {

// The blobs that join get `groupId` and leave the candidates, and the box grows over them.
// `memberCount` is 0 for a lone seed, which does not join here. When a thin member splits what
// was added into two halves, as a rule between two text columns would, the addition is undone and
// everything is as it was. Returns the number of blobs added.
// `spans` files the blobs of `features`. `sideStates` is scratch that the pass keeps from one seed
// to the next; what it holds on entry does not matter.
int GroupBlobsAlongLines(const ZoningState& state, BlobFeatureList& features,
                         const BlobSpans& spans, const GroupAxis& axis, int seed, int groupId,
                         int memberCount, GroupBox& box, std::vector<int>& sideStates);

// The same with side states of its own, for a single call.
inline int GroupBlobsAlongLines(const ZoningState& state, BlobFeatureList& features,
                                const BlobSpans& spans, const GroupAxis& axis, int seed,
                                int groupId, int memberCount, GroupBox& box) {
  std::vector<int> sideStates;
  return GroupBlobsAlongLines(state, features, spans, axis, seed, groupId, memberCount, box,
                              sideStates);
}

inline int GroupBlobsFirstAxis(const ZoningState& state, BlobFeatureList& features,
                               const BlobSpans& spans, int seed, int groupId, int memberCount,
                               GroupBox& box) {
  return GroupBlobsAlongLines(state, features, spans, kRowAxis, seed, groupId, memberCount, box);
}

inline int GroupBlobsSecondAxis(const ZoningState& state, BlobFeatureList& features,
                                const BlobSpans& spans, int seed, int groupId, int memberCount,
                                GroupBox& box) {
  return GroupBlobsAlongLines(state, features, spans, kColumnAxis, seed, groupId, memberCount, box);
}

}  // namespace vesparol::zoning
