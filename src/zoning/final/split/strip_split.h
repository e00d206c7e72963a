// A region cut across its lines into strips at the flagged gaps of its profile.

#pragma once

#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/profile_bin.h"
#include "zoning/core/state.h"
#include "zoning/final/split/profile_segments.h"

namespace vesparol::zoning {

// The profile of a region across its lines, its segments and where it breaks.
struct ProfileCuts {
  std::span<const ProfileBin> bins;
  std::span<const Range> segments;
  const SegmentMarks& marks;
  bool horizontal = true;  // The lines run along the rows.
  // The coordinate across the lines, y - x tan(skew) for lines along the rows and x + y tan(skew)
  // for lines down the columns, at which bin 0 starts; each bin is one pixel thick.
  double firstBinEdge = 0;
};

// Replaces region i by skew-aligned strips, appended at the end of the list in order, each cut
// halfway into the emptiest stretch of its gaps. A strip that holds a solid segment is a drawing
// piece; the others are text. Returns false, changing nothing, when there is no cut, the region
// has no extent, or a strip would cover no pixel row.
bool SplitRegionAtCuts(ZoningState& state, int i, const ProfileCuts& cuts);

}  // namespace vesparol::zoning
