// Each blob's skew comes from the straight outer edges of its shape when they are long and
// straight enough for its size, and otherwise from the way its ink lines up. The evidence behind
// the angle, its support, decides how much the blob counts when the blobs of one container agree
// on a common angle; the direction of the text comes from the same evidence where it is clear.
//
// Photos that already have a turned rectangle keep its angle and weigh it by its perimeter, less
// the pixels on the image border, which would pass for a straight edge; other photos measure their
// edges. Text blobs try their edges, and fall back on the centroids of their ink.

#include "zoning/core/blob_skew.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "regiontoolkit/rounding.h"
#include "zoning/core/edge_skew.h"
#include "zoning/core/skew_consensus.h"
#include "zoning/core/skew_evidence.h"
#include "zoning/core/text_blob_skew.h"

namespace vesparol::zoning {
namespace {

constexpr double kPhotoLeastPerimeterUnits = 2.0;

int PerimeterSupport(const BlobRecord& blob) {
  double perimeter = 0;
  for (int k = 0; k + 1 < kRectangleVertexCount; ++k) {
    const double dx = blob.m_outline[k + 1].x - blob.m_outline[k].x;
    const double dy = blob.m_outline[k + 1].y - blob.m_outline[k].y;
    perimeter += std::sqrt(dx * dx + dy * dy);
  }
  return RoundHalfAway(perimeter);
}

class BlobSkewPasses {
 public:
  explicit BlobSkewPasses(ZoningState& state)
      : m_state(state),
        m_units(SkewUnitsOf(state)),
        m_support(state.m_blobs.size()),
        m_mask(state.m_blobs.size()) {}

  void TakePhotoRectangles() {
    for (int i = 0; i < BlobCount(); ++i) {
      BlobRecord& blob = m_state.m_blobs[i];
      if (blob.m_isPhotoBlob && std::ssize(blob.m_outline) == kRectangleVertexCount) {
        TakeRectangle(i);
      } else if (blob.m_isPhotoBlob && blob.m_skewValid && !blob.m_box.IsEmpty()) {
        WeighPhotoEdges(i);
      } else if (!blob.m_isLevelBlob) {
        blob.m_skewValid = false;
      }
    }
  }

  void MeasurePhotoEdges() {
    for (int i = 0; i < BlobCount(); ++i) {
      BlobRecord& blob = m_state.m_blobs[i];
      if (!blob.m_isPhotoBlob || blob.m_skewValid || blob.m_box.IsEmpty()) continue;
      const Window crop = CropOf(m_state, blob);
      const WeightedEdgeSkew edges =
          EstimateSkewFromEdgesWeighted(crop, m_mask[i], true, m_units.unit);
      m_support[i] = edges.totalWeight;
      m_mask[i] = edges.edgeMask;
      const int limit = AcceptanceLimit(crop.Extent(), edges.edgeMask, m_units);
      if (IsAccepted(m_support[i], limit, m_units)) {
        blob.m_skewValid = true;
        blob.m_skew = edges.skew;
        DecideDirection(blob, EdgeEvidence(edges), StandardMargin(limit, m_units));
      } else {
        blob.m_skewValid = false;
        blob.m_skew = 0;
        m_support[i] = 0;
      }
    }
  }

  [[nodiscard]] ZoningStatus MeasureTextBlobs() {
    for (int i = 0; i < BlobCount(); ++i) {
      const BlobRecord& blob = m_state.m_blobs[i];
      if (blob.m_isPhotoBlob || blob.m_box.IsEmpty()) continue;
      if (const ZoningStatus status = MeasureTextBlobSkew(m_state, i, m_units, m_support);
          status == ZS_FAILED) {
        return status;
      }
    }
    return ZS_OK;
  }

  [[nodiscard]] ZoningStatus AgreeOnGroups() {
    return EstimateSkewFromNeighbours(m_state, m_support);
  }

 private:
  int BlobCount() const { return static_cast<int>(m_state.m_blobs.size()); }

  void TakeRectangle(int i) {
    BlobRecord& blob = m_state.m_blobs[i];
    int support = PerimeterSupport(blob);
    if (support >= kPhotoLeastPerimeterUnits * m_units.support) {
      blob.m_skewValid = true;
    } else {
      support = 0;
    }
    // The image border would pass for a straight edge.
    if (support > 0) {
      support =
          static_cast<int>(std::max<std::int64_t>(support - CountBlobBorderPixels(m_state, i), 0));
    }
    m_support[i] = support;
  }

  // The angle stays; the edges only weigh it and may decide the direction.
  void WeighPhotoEdges(int i) {
    BlobRecord& blob = m_state.m_blobs[i];
    const Window crop = CropOf(m_state, blob);
    const WeightedEdgeSkew edges = EstimateSkewFromEdgesWeighted(crop, 0, true, m_units.unit);
    m_support[i] = edges.totalWeight;
    m_mask[i] = edges.edgeMask;
    const int limit = AcceptanceLimit(crop.Extent(), edges.edgeMask, m_units);
    if (IsAccepted(m_support[i], limit, m_units)) {
      DecideDirection(blob, EdgeEvidence(edges), StandardMargin(limit, m_units));
    }
  }

  ZoningState& m_state;
  SkewUnits m_units;
  std::vector<int> m_support;
  std::vector<int> m_mask;
};

}  // namespace

ZoningStatus EstimateBlobSkews(ZoningState& state) {
  if (state.m_blobs.empty() || state.Width() < 1 || state.Height() < 1) return ZS_OK;
  BlobSkewPasses passes(state);
  passes.TakePhotoRectangles();
  passes.MeasurePhotoEdges();
  ZoningStatus status = passes.MeasureTextBlobs();
  if (status != ZS_FAILED) status = passes.AgreeOnGroups();
  state.m_status = status;
  return status == ZS_FAILED ? ZS_FAILED : ZS_OK;
}

std::int64_t CountBlobBorderPixels(const ZoningState& state, int i) {
  if (i < 0 || i >= std::ssize(state.m_blobs) || state.Width() < 1 || state.Height() < 1) {
    return 0;
  }
  const BlobRecord& blob = state.m_blobs[i];
  const RunShape& runs = blob.m_runs;
  const int width = state.Width();
  const int lastRow = state.Height() - 1;
  const auto rowPixels = [&](int y) {
    std::int64_t pixels = 0;
    for (const Range& run : runs.Row(y)) pixels += run.Length();
    return pixels;
  };
  std::int64_t count = 0;
  if (blob.m_box.y0 == 0) count += rowPixels(0);
  if (blob.m_box.y1 == state.Height()) count += rowPixels(lastRow);
  for (int y = std::max(runs.Rows().start, 1); y < std::min(runs.Rows().end, lastRow); ++y) {
    const std::span<const Range> row = runs.Row(y);
    if (row.empty()) continue;
    if (blob.m_box.x0 == 0 && row.front().start == 0) ++count;
    if (blob.m_box.x1 == width && row.back().end == width) ++count;
  }
  return count;
}

}  // namespace vesparol::zoning
