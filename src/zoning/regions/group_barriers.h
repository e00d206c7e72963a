// Three small judgements of the blob group decision: which blobs lie behind a sibling that is
// plainly not text of the seed's size, whether two extents line up well enough to belong to one
// text zone, and what band size, band count and pitch a group has once its members are counted
// together.

#pragma once

#include <vector>

#include "zoning/core/records.h"
#include "zoning/regions/blob_group_features.h"
#include "zoning/regions/group_axis.h"
#include "zoning/regions/grouping_work.h"

namespace vesparol::zoning {

// Takes out of the candidates, for this seed and axis, every blob that lies beyond a contrasting
// sibling (a bandless speck smaller than the seed's band size, or a photo blob of twice it) seen
// from the seed across its lines: such a sibling is a barrier a group must not grow across. A
// blob taken out is added to work.setAside and gets m_inGrouping false and reach kOutOfReach.
// Nothing happens for a seed outside the lists.
void MarkSiblingNeighbours(const std::vector<BlobRecord>& blobs, BlobFeatureList& features,
                           const GroupAxis& axis, int seed, const GroupBox& seedBox, int parent,
                           GroupingWork& work);

// Whether interval b, of a blob with bBandCount bands, lines up with interval a of a blob or group
// with aBandCount bands: neither may stick out far on its side, and an extent of several bands
// may not leave the other's side uncovered.
bool TestIntervalAlignment(Interval a, Interval b, int aBandCount, int bBandCount);

// A group's bands counted over its members, each band once.
struct GroupBands {
  double bandSize = 0;  // Mean band size, weighted by band count and line length.
  double pitch = 0;
  int bandCount = 0;
};

// The bands of the blobs carrying `groupId`, counted from the lowest-index member outward. Values
// that cannot be measured (no weight, a single band) are those of `current`; with no member at
// all `current` is returned as it is.
GroupBands MeasureBlobGroup(const BlobFeatureList& features, const GroupAxis& axis, int groupId,
                            const GroupBands& current);

// The same for a group whose members, in ascending order, are already known.
GroupBands MeasureGroupMembers(const BlobFeatureList& features, const GroupAxis& axis,
                               const std::vector<int>& members, const GroupBands& current);

// The members of a growing group in list order, and in the two orders in which their bands are
// counted: by end across the lines, the last first, and by start, the first first. Members of one
// end or start keep list order among themselves, as a stable sort of the list would leave them,
// so a join places one member in each list instead of sorting the group again.
class GroupMembers {
 public:
  GroupMembers() = default;
  // The members of a list in ascending order, the other orders sorted from it.
  GroupMembers(const BlobFeatureList& features, const GroupAxis& axis,
               const std::vector<int>& inListOrder);

  void Clear();
  // Nothing happens for a member already listed.
  void Add(const BlobFeatureList& features, const GroupAxis& axis, int j);

  const std::vector<int>& InListOrder() const { return m_inListOrder; }
  const std::vector<int>& LastEndFirst() const { return m_lastEndFirst; }
  const std::vector<int>& FirstStartFirst() const { return m_firstStartFirst; }

 private:
  std::vector<int> m_inListOrder;
  std::vector<int> m_lastEndFirst;
  std::vector<int> m_firstStartFirst;
};

GroupBands MeasureGroupMembers(const BlobFeatureList& features, const GroupAxis& axis,
                               const GroupMembers& members, const GroupBands& current);

inline GroupBands MeasureBlobGroupFirstAxis(const BlobFeatureList& features, int groupId,
                                            const GroupBands& current) {
  return MeasureBlobGroup(features, kRowAxis, groupId, current);
}

inline GroupBands MeasureBlobGroupSecondAxis(const BlobFeatureList& features, int groupId,
                                             const GroupBands& current) {
  return MeasureBlobGroup(features, kColumnAxis, groupId, current);
}

}  // namespace vesparol::zoning
