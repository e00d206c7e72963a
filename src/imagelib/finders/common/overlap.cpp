/*
 * Both measures work on runs, not single pixels. The cheap box test comes first, and the
 * row-by-row count is used just for two rectangle outlines.
 */
#include "imagelib/finders/common/overlap.h"

#include <algorithm>
#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/shape_sets.h"

namespace vesparol::imagelib {
namespace {

// Runs 2 to 8 and 5 to 12 share 8 - 5 = 3 pixels. Disjoint runs give a negative difference, which
// counts as 0.
int CommonLength(Range a, Range b) {
  return std::max(std::min(a.end, b.end) - std::max(a.start, b.start), 0);
}

}  // namespace

std::int64_t MeasureSingleRunOverlap(BoxedRuns a, BoxedRuns b) {
  const Range rows = Intersection(a.box, b.box).Rows();
  std::int64_t count = 0;
  for (int y = rows.start; y < rows.end; ++y) {
    const std::span rowA = a.runs.Row(y);
    const std::span rowB = b.runs.Row(y);
    if (rowA.size() == 1 && rowB.size() == 1) count += CommonLength(rowA.front(), rowB.front());
  }
  return count;
}

std::int64_t MeasureRecordOverlap(const ShapeRecord& a, const ShapeRecord& b) {
  if (!BoxesOverlap(a.m_box, b.m_box)) return 0;
  return a.HasRectangleOutline() && b.HasRectangleOutline() ? MeasureSingleRunOverlap(a, b)
                                                            : MeasureRunShapeOverlap(a, b);
}

}  // namespace vesparol::imagelib
