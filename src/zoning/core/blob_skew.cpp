// Each blob's skew comes from the straight outer edges of its shape when they are long and
// straight enough for its size, and otherwise from the way its ink lines up. The evidence behind
// the angle, its support, decides how much the blob counts when the blobs of one container agree
// on a common angle; the direction of the text comes from the same evidence where it is clear.
//
// Photos that already have a turned rectangle keep its angle and weigh it by its perimeter; other
// photos measure their edges. Text blobs try their edges, and fall back on the centroids of the
// ink that stands out from the surrounding level, with small gaps closed so that letters join
// into words.

#include "zoning/core/blob_skew.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"
#include "zoning/core/centroid_skew.h"
#include "zoning/core/edge_skew.h"
#include "zoning/core/level_map.h"
#include "zoning/core/line_profile.h"
#include "zoning/core/skew_consensus.h"

namespace vesparol::zoning {
namespace {

constexpr int kLeastUnitSupport = 10;
constexpr double kPhotoLeastPerimeterUnits = 2.0;

// The share of the measured sides that the support must reach, less for large shapes.
constexpr double kSpanShare = 0.7;
constexpr double kHugeSpanUnits = 20.0;
constexpr double kHugeSpanRelief = 0.75;
constexpr double kLargeSpanUnits = 10.0;
constexpr double kLargeSpanRelief = 0.8;
constexpr double kMediumSpanUnits = 5.0;
constexpr double kMediumSpanRelief = 0.9;

constexpr int kLevelAncestorSteps = 10;
constexpr int kGapUnitDivisor = 45;
constexpr int kSmallAreaGapCells = 5000;
constexpr double kAnglesAgreeRadians = 0.08726646259972222;  // 5 degrees.
constexpr double kLineMeasureAreaSquareUnits = 2.0;
constexpr double kEvenLineWidthRatio = 1.4;
constexpr int kLeastDirectionLines = 5;

struct Units {
  int unit = 0;     // One inch in pixels.
  int support = 0;  // The least support that counts at all.
};

Units UnitsOf(const ZoningState& state) {
  const int unit = state.Unit();
  return {unit, std::max(kLeastUnitSupport, RoundHalfAway(unit))};
}

// The support that edges of this crop must reach: most of the sides they lie on.
int AcceptanceLimitForSpan(int span, const Units& units) {
  int limit = RoundHalfAway(kSpanShare * span);
  if (limit >= RoundHalfAway(kHugeSpanUnits * units.support)) {
    limit = RoundHalfAway(kHugeSpanRelief * limit);
  } else if (limit >= RoundHalfAway(kLargeSpanUnits * units.support)) {
    limit = RoundHalfAway(kLargeSpanRelief * limit);
  } else if (limit >= RoundHalfAway(kMediumSpanUnits * units.support)) {
    limit = RoundHalfAway(kMediumSpanRelief * limit);
  }
  return limit;
}

int AcceptanceLimit(Size crop, int edges, const Units& units) {
  int span = 0;
  if (edges & kBottomEdge) span += crop.width;
  if (edges & kTopEdge) span += crop.width;
  if (edges & kLeftEdge) span += crop.height;
  if (edges & kRightEdge) span += crop.height;
  return AcceptanceLimitForSpan(span, units);
}

bool IsAccepted(int value, int limit, const Units& units) {
  return value >= units.support && value >= limit;
}

struct DirectionEvidence {
  int horizontal = 0;
  int vertical = 0;
};

DirectionEvidence EdgeEvidence(const WeightedEdgeSkew& edges) {
  DirectionEvidence evidence;
  if (edges.edgeMask & kBottomEdge) evidence.horizontal += edges.weightBottom;
  if (edges.edgeMask & kTopEdge) evidence.horizontal += edges.weightTop;
  if (edges.edgeMask & kLeftEdge) evidence.vertical += edges.weightLeft;
  if (edges.edgeMask & kRightEdge) evidence.vertical += edges.weightRight;
  return evidence;
}

// The stronger direction wins when it leads by at least `margin`; returns whether it did.
bool DecideDirection(BlobRecord& blob, DirectionEvidence evidence, int margin) {
  if (evidence.horizontal >= evidence.vertical) {
    if (evidence.horizontal - evidence.vertical < margin) return false;
    blob.m_horizontalText = true;
  } else {
    if (evidence.vertical - evidence.horizontal < margin) return false;
    blob.m_horizontalText = false;
  }
  blob.m_orientationDecided = true;
  return true;
}

// Both the least support and the limit.
int StandardMargin(int limit, const Units& units) { return std::max(units.support, limit); }

Window CropOf(const ZoningState& state, const BlobRecord& blob) {
  Window crop(blob.m_box, state.ImageSize());
  PaintRunShapeWindow(crop, blob.m_runs, kLabelForeground);
  return crop;
}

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
        m_units(UnitsOf(state)),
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
      if (const ZoningStatus status = MeasureTextBlob(i); status == ZS_FAILED) return status;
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

  int BorderEdges(const Box& box) const {
    int edges = 0;
    if (box.y1 == m_state.Height()) edges |= kBottomEdge;
    if (box.y0 == 0) edges |= kTopEdge;
    if (box.x0 == 0) edges |= kLeftEdge;
    if (box.x1 == m_state.Width()) edges |= kRightEdge;
    return edges;
  }

  // The level of the nearest level blob among the ancestors; 0 without one.
  int SurroundingLevel(const BlobRecord& blob) const {
    int ancestor = blob.m_parent;
    for (int step = 0; step <= kLevelAncestorSteps; ++step) {
      if (ancestor < 0 || ancestor >= BlobCount()) return 0;
      const BlobRecord& candidate = m_state.m_blobs[ancestor];
      if (candidate.m_isLevelBlob) return candidate.m_level;
      ancestor = candidate.m_parent;
    }
    return 0;
  }

  // The blob's pixels that differ from the level around it, with gaps between letters closed.
  void KeepInk(Window& crop, const BlobRecord& blob) const {
    const std::uint8_t surrounding = LevelCode(SurroundingLevel(blob), m_state.m_levelCount);
    ReplaceValue(crop, kLabelForeground, kLabelCurrent);
    MaskWindowByMap(crop, m_state.m_levelMap, surrounding, kLabelForeground);
    int gap = m_units.unit / kGapUnitDivisor;
    if (gap > 0 && blob.m_area / (4 * std::int64_t{gap} * gap) < kSmallAreaGapCells) --gap;
    if (gap > 0) {
      CloseRowGaps(crop, gap);
      CloseColumnGaps(crop, gap);
    }
  }

  // Lines counted in one direction when they are of even thickness.
  static int EvenLineCount(const BlobLines& lines) {
    return lines.maxLineWidth <= RoundHalfAway(kEvenLineWidthRatio * lines.minLineWidth)
               ? lines.lineCount
               : 0;
  }

  void DecideByLines(int i) {
    const int along = EvenLineCount(MeasureBlobLines(m_state, i, 0));
    const int down = EvenLineCount(MeasureBlobLines(m_state, i, 90));
    BlobRecord& blob = m_state.m_blobs[i];
    if (along > down && along >= kLeastDirectionLines) {
      blob.m_horizontalText = true;
      blob.m_orientationDecided = true;
    } else if (down > along && down >= kLeastDirectionLines) {
      blob.m_horizontalText = false;
      blob.m_orientationDecided = true;
    }
  }

  struct TextEvidence {
    WeightedEdgeSkew edges;
    BlobCentroidSkew centroids;
    int limit = 0;
  };

  // Both estimates are accepted, or only the centroids.
  void TakeCentroidAngle(int i, const TextEvidence& evidence, bool edgesAccepted) {
    BlobRecord& blob = m_state.m_blobs[i];
    const double centroidAngle = evidence.centroids.skew.value_or(0.0);
    const int centroidScore = evidence.centroids.score;
    const int edgeWeight = evidence.edges.totalWeight;
    if (edgesAccepted) {
      if (std::abs(evidence.edges.skew - centroidAngle) < kAnglesAgreeRadians) {
        blob.m_skew = (centroidScore * centroidAngle + edgeWeight * evidence.edges.skew) /
                      (centroidScore + edgeWeight);
        m_support[i] = std::max(centroidScore, edgeWeight);
      }
    } else {
      blob.m_skewValid = true;
      blob.m_skew = centroidAngle;
      m_support[i] = centroidScore;
    }
    DecideDirection(blob, {evidence.centroids.horizontalScore, evidence.centroids.verticalScore},
                    StandardMargin(evidence.limit, m_units));
  }

  // Neither is enough alone, but together they may tell the direction.
  void CombineDirections(int i, const TextEvidence& evidence) {
    BlobRecord& blob = m_state.m_blobs[i];
    const DirectionEvidence edge = EdgeEvidence(evidence.edges);
    const DirectionEvidence combined{evidence.centroids.horizontalScore + edge.horizontal,
                                     evidence.centroids.verticalScore + edge.vertical};
    const bool strongTogether =
        evidence.centroids.score + evidence.edges.totalWeight >= evidence.limit;
    const int unit = m_units.unit;
    const bool large = blob.m_area >= RoundHalfAway(kLineMeasureAreaSquareUnits * unit * unit);
    if (strongTogether) {
      DecideDirection(blob, combined, m_units.support + evidence.limit);
    } else if (large) {
      DecideByLines(i);
    }
  }

  [[nodiscard]] ZoningStatus MeasureTextBlob(int i) {
    BlobRecord& blob = m_state.m_blobs[i];
    Window crop = CropOf(m_state, blob);
    TextEvidence evidence;
    evidence.edges =
        EstimateSkewFromEdgesWeighted(crop, BorderEdges(blob.m_box), false, m_units.unit);
    m_mask[i] = evidence.edges.edgeMask;
    evidence.limit = AcceptanceLimit(crop.Extent(), evidence.edges.edgeMask, m_units);
    const int edgeWeight = evidence.edges.totalWeight;
    const bool edgesAccepted = IsAccepted(edgeWeight, evidence.limit, m_units);
    if (edgesAccepted) {
      m_support[i] = edgeWeight;
      blob.m_skewValid = true;
      blob.m_skew = evidence.edges.skew;
      if (DecideDirection(blob, EdgeEvidence(evidence.edges),
                          StandardMargin(evidence.limit, m_units))) {
        return ZS_OK;
      }
    }

    KeepInk(crop, blob);
    if (evidence.limit == 0) {
      evidence.limit = AcceptanceLimitForSpan(crop.Width() + crop.Height(), m_units);
    }
    evidence.centroids = EstimateBlobSkewFromCentroids(crop, m_units.unit);
    if (evidence.centroids.status == ZS_FAILED) return ZS_FAILED;

    const int centroidScore = evidence.centroids.score;
    if (IsAccepted(centroidScore, evidence.limit, m_units)) {
      TakeCentroidAngle(i, evidence, edgesAccepted);
    } else if (centroidScore >= m_units.support && edgeWeight >= m_units.support) {
      CombineDirections(i, evidence);
    } else {
      m_state.m_blobs[i].m_skewValid = false;
      m_state.m_blobs[i].m_skew = 0;
      m_support[i] = 0;
    }
    if (m_support[i] < m_units.support || m_support[i] < evidence.limit) m_support[i] = 0;
    return ZS_OK;
  }

  ZoningState& m_state;
  Units m_units;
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
