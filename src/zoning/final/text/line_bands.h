// Lines grown along their direction over the pieces of the same rule, up to the nearest regions
// that stand in the way.

#pragma once

#include <cstdint>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/shape_record.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"
#include "zoning/final/text/line_detection.h"

namespace vesparol::zoning {

// Each line of `pieces`, in list order, takes in the line-like pieces lying in its band between
// the obstacles and becomes a drawing; the pieces are excluded. No region is added or removed.
[[nodiscard]] ZoningStatus JoinLinePieces(ZoningState& state, std::vector<LinePiece>& pieces);

// The pixels that both shapes cover, sought on the rows of both boxes and from column 0 up to
// the nearer of their right sides.
struct RunListOverlap {
  std::int64_t count = 0;
  Box extent;  // Of those pixels; meaningful only when there are some.

  bool Found() const { return count > 0; }
};
RunListOverlap MeasureRunListOverlap(BoxedRuns a, BoxedRuns b);

}  // namespace vesparol::zoning
