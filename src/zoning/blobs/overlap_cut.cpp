// A pair is cut only where the rectangle sticks into the free-form blob: their boxes overlap, they
// share a pixel, and neither lies inside the other by box and outline. The free-form blob is
// painted into a window of both boxes, the rectangle erased from it, and the largest piece that
// remains, the first of equal ones, becomes the blob; other pieces are dropped. Later pairs see
// the cut blob.

#include "zoning/blobs/overlap_cut.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "regiontoolkit/painting.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/tracing.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

bool Contains(const BlobRecord& outer, const BlobRecord& inner) {
  return BoxInsideBox(inner.m_box, outer.m_box) &&
         PolygonContainedIn(inner.m_outline, outer.m_outline);
}

bool RectangleCutsInto(const BlobRecord& freeForm, const BlobRecord& rectangle) {
  return rectangle.m_level != freeForm.m_level && rectangle.HasRectangleOutline() &&
         !Contains(rectangle, freeForm) && !Contains(freeForm, rectangle) &&
         BoxesOverlap(freeForm.m_box, rectangle.m_box) &&
         MeasureRunShapeOverlap(freeForm, rectangle) >= 1;
}

// Nothing when the window of both boxes is empty or lies above the image.
ZoningStatus CutPair(BlobRecord& freeForm, const BlobRecord& rectangle, Size image) {
  const Box both = Union(freeForm.m_box, rectangle.m_box);
  if (both.IsEmpty() || both.y1 <= 0) return ZS_OK;
  Window crop(both, image);
  PaintRunShapeWindow(crop, freeForm.m_runs, kLabelForeground);
  PaintRunShapeWindow(crop, rectangle.m_runs, kLabelBackground);
  std::vector<ShapeRecord> pieces = TraceWindowRegions(std::move(crop));
  const int largest = LargestRegion(pieces);
  if (largest == kNone) return ZS_EMPTY;
  freeForm.ReplaceShape(std::move(pieces[largest]));
  return ZS_OK;
}

}  // namespace

ZoningStatus CutBlobOverlaps(ZoningState& state, int count) {
  const Size image = state.ImageSize();
  count = std::min<int>(count, static_cast<int>(state.m_blobs.size()));
  if (image.height < 1 || count < 1) return ZS_OK;
  for (int i = 0; i < count; ++i) {
    // A blob that a cut leaves rectangular stays free-form for its remaining pairs.
    if (state.m_blobs[i].HasRectangleOutline()) continue;
    for (int j = 0; j < count; ++j) {
      if (j == i || !RectangleCutsInto(state.m_blobs[i], state.m_blobs[j])) continue;
      const ZoningStatus status = CutPair(state.m_blobs[i], state.m_blobs[j], image);
      if (status != ZS_OK) return status;
    }
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
