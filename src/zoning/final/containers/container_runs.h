// A container's run shape rebuilt without its members, either as they are or grown first into
// the gray band of the container's level.

#pragma once

#include <vector>

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// One flag for each region of the list as it stands.
using RegionMarks = std::vector<bool>;

// Marks every member of container c; c itself is never marked, and no mark is cleared.
void MarkContainerDescendants(const ZoningState& state, int c, RegionMarks& marks);

[[nodiscard]] ZoningStatus RebuildContainerRuns(ZoningState& state, int c);

// Gray bins, the upper bounds exclusive: the band of the container's level and its main peak.
struct GrayBands {
  int levelLo = 0;
  int levelHi = 0;
  int peakLo = 0;
  int peakHi = 0;
};

[[nodiscard]] ZoningStatus RebuildContainerRunsGrown(ZoningState& state, int c,
                                                     const GrayBands& bands);

}  // namespace vesparol::zoning
