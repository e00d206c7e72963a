// Merging a text group into one zone. Without blocking neighbours the zone is the group's frame,
// a plain rectangle. Otherwise it is the outline of a mask of the members, their gaps filled and
// grown by a pixel, with the blocking blobs cut out of it. A blocking blob that would cut the mask
// in two, such as a rule between two columns, splits the group instead: the members cut off form
// a new group of their own. The zone takes the place of the group's first member and the other
// members leave the list.

#pragma once

#include <cstdint>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"
#include "zoning/core/records.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"
#include "zoning/regions/group_frames.h"

namespace vesparol::zoning {

struct MergedTextGroup {
  ZoningStatus status = ZS_OK;  // ZS_FAILED: the zone's outline crosses no row of the image.
  int zone = kNone;             // The merged blob, at its place once the other members are gone.
};

// Merges the group of `frame` into its first member, which becomes a text blob with fresh runs.
// Members left out of the zone keep their blobs: those cut off by a split move to a new group,
// those lying in a part of the mask apart from the zone lose their group.
[[nodiscard]] MergedTextGroup MergeTextGroup(ZoningState& state, TextGroupingWork& work,
                                             const TextGroupFrame& frame);

// ---- What the clean-up of a zone shares with the merge.

// Takes blob `blob` out of the list with its entries in the work, and returns where the zone at
// index `zone` now lies.
int RemoveTextBlob(ZoningState& state, TextGroupingWork& work, int blob, int zone);

// The direction of the larger decided area wins; equal areas leave the zone as it is.
struct DirectionVote {
  std::int64_t horizontalArea = 0;
  std::int64_t verticalArea = 0;

  void Count(const BlobRecord& blob);
  void ApplyTo(BlobRecord& zone) const;
};

// The zone becomes a text blob whose runs and area follow its outline. False when the outline
// crosses no row of the image.
[[nodiscard]] bool RebuildTextZoneRuns(BlobRecord& zone, Size image);

// The rectangle of a box, from its bottom-left corner on.
OutlinePolygon BoxRectangle(const Box& box);

}  // namespace vesparol::zoning
