// What the blob group decision keeps while it takes one seed after another: how each blob stands
// to the seed in hand, which blobs a barrier of the seed set aside, and the blobs filed by where
// they lie, so that a seed's searches look at the blobs near it rather than at every blob.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zoning/core/span_index.h"
#include "zoning/regions/blob_group_features.h"
#include "zoning/regions/group_axis.h"

namespace vesparol::zoning {

// How a blob stands to the seed in hand.
enum ReachState : int {
  kOutOfReach = 0,
  kSeedInHand = 1,
  kInReach = 2,
  kInReachOverlapping = 3,  // And sharing the group's extent across its lines.
};

// The blobs set aside for one seed: a flag for each blob, and the flagged ones in a list, so that
// putting them back costs what was set aside rather than a pass over every blob.
struct SetAsideBlobs {
  std::vector<std::uint8_t> flags;
  std::vector<int> flagged;

  explicit SetAsideBlobs(int blobCount) : flags(static_cast<std::size_t>(blobCount), 0) {}
  void Add(int k) {
    if (flags[k] == 0) flagged.push_back(k);
    flags[k] = 1;
  }
};

// The blobs by their skew-corrected extents. Each search gives a superset of the blobs it names,
// once each and in list order, so that a loop over its result visits what a loop over every blob
// would find, in the same order.
class BlobSpans {
 public:
  explicit BlobSpans(const BlobFeatureList& features);

  // Those whose extent across the lines of `axis` may meet the interval: all that
  // GroupAxis::Overlaps finds level with a box of that extent.
  std::vector<int> AcrossLines(const GroupAxis& axis, Interval across) const {
    return m_byAxis[axis.index].Near(across.start, across.end);
  }

  // Those whose extent along the lines may meet the interval: all that GroupAxis::CrossOverlaps
  // finds in a box of that extent.
  std::vector<int> AlongLines(const GroupAxis& axis, Interval along) const {
    return m_byAxis[OtherAxis(axis).index].Near(along.start, along.end);
  }

 private:
  std::array<SpanIndex, 2> m_byAxis;  // Of each axis, the extents from Start to End.
};

struct GroupingWork {
  BlobSpans spans;
  // The blobs in the grouping when they were last listed, ascending. The decision only takes
  // blobs out of the grouping and gives them back, so no other blob is ever a candidate.
  std::vector<int> candidates;
  std::vector<int> reachState;
  // The blobs whose reach was marked since it was last reset, ascending. Only these and the seed
  // in hand ever stand otherwise than out of reach, so a reset puts back these alone.
  std::vector<int> marked;
  int seedInHand = kNone;
  std::array<std::vector<std::uint8_t>, 2> allowed;  // For each axis, may join a group along it.
  SetAsideBlobs setAside;                            // Behind a sibling barrier of this seed.
  std::vector<int> sideStates;                       // Scratch of the grouping along lines.
  int groupCount = 0;                                // Also the id of the next group.

  explicit GroupingWork(const BlobFeatureList& features);

  // Lists the candidates again, once screening has taken blobs out.
  void ListCandidates(const BlobFeatureList& features);

  // Every blob out of reach but the seed, which is in hand.
  void ResetReach(int seed);

  // Adds blobs, in ascending order, to those marked.
  void AddMarked(const std::vector<int>& blobs);
};

}  // namespace vesparol::zoning
