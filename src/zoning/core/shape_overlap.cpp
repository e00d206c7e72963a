// Two shapes are taken to overlap when, on a row they share, the span from one's first run to its
// last meets the other's. The spans ignore the gaps between runs, so shapes that interleave on a
// row overlap without a common pixel: this is a test of nearness, not of shared pixels.

#include "zoning/core/shape_overlap.h"

#include <algorithm>

#include "regiontoolkit/scan_conversion.h"

namespace vesparol::zoning {
namespace {

// From the start of the row's first run to the end of its last. A row without runs spans
// [0, 0), which meets only a span that reaches across column 0 from its left.
Range RowSpan(const RunShape& runs, int y) {
  const auto row = runs.Row(y);
  if (row.empty()) return {};
  return Range{row.front().start, row.back().end};
}

bool SpansMeet(Range a, Range b) { return b.start < a.end && a.start < b.end; }

// False when the shape had to be built and its outline crosses no row.
bool EnsureRuns(ShapeRecord& shape, int imageHeight) {
  if (shape.m_runs.IsEmpty()) shape.m_runs = ScanConvertPolygon(shape.m_outline, imageHeight);
  return !shape.m_runs.IsEmpty();
}

}  // namespace

RowOverlap RegionOverlapsBlob(RegionRecord& region, BlobRecord& blob, int imageHeight) {
  if (!BoxesOverlap(region.m_box, blob.m_box)) return RowOverlap::kApart;
  if (!EnsureRuns(region, imageHeight) || !EnsureRuns(blob, imageHeight)) {
    return RowOverlap::kBadOutline;
  }
  const int bottom = std::min(region.m_box.y1, blob.m_box.y1);
  for (int y = std::max(region.m_box.y0, blob.m_box.y0); y < bottom; ++y) {
    if (SpansMeet(RowSpan(region.m_runs, y), RowSpan(blob.m_runs, y))) {
      return RowOverlap::kOverlapping;
    }
  }
  return RowOverlap::kApart;
}

}  // namespace vesparol::zoning
