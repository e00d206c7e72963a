// The group that a region of a whole gray level grows into: the regions that touch it, directly
// or through one another, with the union of their pixels traced as one outline.

#pragma once

#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// The group: its members in index order, the ground first, its mask, traced outline and runs.
struct BackgroundGroup {
  std::vector<int> members;
  std::vector<bool> inGroup;  // By region index.
  LabelMap mask;
  Box box;
  OutlinePolygon outline;
  RunShape runs;
};

// A region may join a group: it is no junk, no whole gray level, not excluded, and has an outline.
bool IsGroupEligible(const RegionRecord& region);

inline bool IsGroupMember(const BackgroundGroup& group, int j) { return group.inGroup[j]; }

// Some eligible region's box meets the ground's box grown by a pixel: only then is a group grown.
bool MayGrowGroup(const ZoningState& state, int ground);

struct GrownGroup {
  ZoningStatus status = ZS_OK;  // ZS_FAILED: a traced outline crosses no row.
  BackgroundGroup group;
};

// The group grown from region `ground` over every eligible region whose pixels share a pixel or a
// side with the group's, until none is left to join. It keeps the ground alone when the ground's
// outline is too small to trace.
[[nodiscard]] GrownGroup GrowBackgroundGroup(const ZoningState& state, int ground);

}  // namespace vesparol::zoning
