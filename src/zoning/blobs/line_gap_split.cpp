// The skew comes from the blob's outline edges, else from the centroids of its content, else from
// the outline edges once more with the sides that lie on the image border ignored, which then need
// a support that grows with their length. The cut works on the content under the outline: blob
// pixels without content are kept apart from the ink, and the background inside the blob's spans
// is marked, so that only lines that cross the blob count as gaps and the pieces keep the blob's
// whole area.

#include "zoning/blobs/line_gap_split.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_measures.h"
#include "regiontoolkit/tracing.h"
#include "zoning/blobs/line_structure.h"
#include "zoning/core/centroid_skew.h"
#include "zoning/core/edge_skew.h"
#include "zoning/core/skew_evidence.h"

namespace vesparol::zoning {
namespace {

// The border-blind edge estimate needs a support of at least this many pixels, or an inch, and
// the limit of the edges it reports, as a blob's own edge estimate does.
constexpr int kLeastEdgeSupport = 10;

struct SkewFinding {
  ZoningStatus status = ZS_OK;
  std::optional<double> skew;
};

// The last resort paints the blob's stored runs, building and keeping them when it has none.
SkewFinding EstimateFromBorderBlindEdges(BlobRecord& blob, Size image, int unit) {
  if (blob.m_runs.IsEmpty()) {
    blob.m_runs = ScanConvertPolygon(blob.m_outline, image.height);
    if (blob.m_runs.IsEmpty()) return {ZS_FAILED, std::nullopt};
    blob.m_area = RunShapeArea(blob.m_runs, image);
  }
  Window painted(blob.m_box, image);
  PaintRunShapeWindow(painted, blob.m_runs, kLabelForeground);
  const WeightedEdgeSkew edges =
      EstimateSkewFromEdgesWeighted(painted, BorderEdges(blob.m_box, image), false, unit);
  const SkewUnits units{unit, std::max(kLeastEdgeSupport, unit)};
  const int limit = AcceptanceLimit(painted.Extent(), edges.edgeMask, units);
  if (!IsAccepted(edges.totalWeight, limit, units)) return {};
  return {ZS_OK, edges.skew};
}

SkewFinding EstimateBlobSkew(BlobRecord& blob, const Window& shape, const Window& content,
                             Size image, int unit) {
  const EdgeSkew edges = EstimateSkewFromEdges(shape, unit);
  if (edges.valid) return {ZS_OK, edges.skew};
  const PageCentroidSkew centroids = EstimatePageSkewFromCentroids(content);
  if (centroids.status == ZS_FAILED) return {ZS_FAILED, std::nullopt};
  if (centroids.skew) return {ZS_OK, centroids.skew};
  return EstimateFromBorderBlindEdges(blob, image, unit);
}

// Blob pixels without ink become current, the background inside the blob's spans marked, and
// after the cut both go back: the current pixels to foreground, the marks to background.
void CutAtLineGaps(Window& content, const Window& shape, double skew, int unit) {
  for (int y = 0; y < content.Height(); ++y) {
    for (int x = 0; x < content.Width(); ++x) {
      if (content.At(x, y) != shape.At(x, y)) content.At(x, y) = kLabelCurrent;
    }
  }
  FillSpansInRect(content, content.Bounds(), kLabelMark);
  AnalyseBlobLineStructure(content, skew, unit);
  ReplaceValue(content, kLabelMark, kLabelBackground);
  ReplaceValue(content, kLabelCurrent, kLabelForeground);
}

BlobRecord TextPiece(ShapeRecord piece, double skew) {
  BlobRecord blob;
  blob.m_outline = std::move(piece.m_outline);
  blob.m_box = piece.m_box;
  blob.m_area = piece.m_area;
  blob.m_level = kNoLevel;
  blob.m_skew = skew;
  blob.m_skewValid = true;
  return blob;
}

}  // namespace

ZoningStatus SplitBlobAtLineGaps(ZoningState& state, int i, const LabelMap& raster) {
  if (i < 0 || i >= std::ssize(state.m_blobs)) return ZS_OK;
  const Size image = state.ImageSize();
  const Box box = state.m_blobs[i].m_box;
  if (!BoxInsideBox(box, image.Bounds()) || box.IsEmpty()) return ZS_OK;
  const int unit = std::max(state.Unit(), 1);

  const RunShape runs = ScanConvertPolygon(state.m_blobs[i].m_outline, image.height);
  if (runs.IsEmpty()) return ZS_FAILED;
  Window shape(box, image);
  PaintRunShapeWindow(shape, runs, kLabelForeground);
  Window content(box, image);
  CopyRunShapePixels(content, runs, raster);

  const SkewFinding finding = EstimateBlobSkew(state.m_blobs[i], shape, content, image, unit);
  if (finding.status == ZS_FAILED) return ZS_FAILED;
  if (!finding.skew) return ZS_OK;
  const double skew = *finding.skew;
  state.m_blobs[i].m_skew = skew;
  state.m_blobs[i].m_skewValid = true;

  CutAtLineGaps(content, shape, skew, unit);
  std::vector<ShapeRecord> pieces = TraceWindowRegions(std::move(content));
  for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
    BlobRecord blob = TextPiece(std::move(pieces[piece]), skew);
    if (piece == 0) {
      state.m_blobs[i] = std::move(blob);
    } else {
      state.m_blobs.push_back(std::move(blob));
    }
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
