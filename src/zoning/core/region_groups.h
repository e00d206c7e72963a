// Groups of regions that lie close together under one background: regions whose pixels meet a
// common rectangle grown around them at their skew. Table detection and picture absorption work
// on these groups.

#pragma once

#include "regiontoolkit/outline.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// A group id for every region, kNone for a region in no group, ids numbered without gaps. Fails
// for a group rectangle that crosses no row of the image.
[[nodiscard]] ZoningStatus GroupRegions(ZoningState& state);

// Widens the five-vertex rectangle at `angle` to take in region k. False, with the rectangle
// unchanged, when the rectangle has not five vertices, k is invalid or has fewer than four.
bool ExtendGroupRectangle(const ZoningState& state, int k, double angle, OutlinePolygon& rectangle);

}  // namespace vesparol::zoning
