// The survivor is traced again around both shapes and scan-converted from that outline, so a hole
// between them is filled. Its box stays the union of the two boxes even where the trace, which
// follows only the first piece, would give less; and its area is the count of the filled runs.

#include "zoning/final/postpass/zone_absorption.h"

#include <optional>
#include <utility>

#include "regiontoolkit/shape_sets.h"
#include "zoning/final/common/united_shape.h"

namespace vesparol::zoning {

ZoningStatus AbsorbZone(ZoningState& state, int into, int absorbed) {
  RegionRecord& region = state.m_regions[into];
  const RegionRecord& other = state.m_regions[absorbed];
  const Box united = Union(region.m_box, other.m_box);
  if (united.IsEmpty()) {
    // Nothing can be traced in a box without pixels: the runs are joined and the rest is kept.
    if (!UniteRecordRunShapes(region, other, state.ImageSize())) return ZS_FAILED;
    region.m_box = united;
    return ZS_OK;
  }
  std::optional<UnitedShape> shape =
      TraceUnitedShape(region.m_runs, other.m_runs, united, state.ImageSize());
  if (!shape) return ZS_FAILED;
  region.m_outline = std::move(shape->shape.m_outline);
  region.m_runs = std::move(shape->shape.m_runs);
  region.m_box = united;
  return region.BuildRunsAndHistograms(state.Planes());
}

}  // namespace vesparol::zoning
