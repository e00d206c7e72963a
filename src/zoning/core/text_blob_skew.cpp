// A text blob tries its edges first, as a photo does. When they are too weak, or leave the
// direction open, the ink that stands out from the level around the blob, with the small gaps
// between letters closed so that they join into words, lines up along the text: the centroids
// of its pieces give an angle. Two estimates that agree are averaged by their weights; weak ones
// may still settle the direction together, and a large blob may count its lines.

#include "zoning/core/text_blob_skew.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/rounding.h"
#include "zoning/core/centroid_skew.h"
#include "zoning/core/edge_skew.h"
#include "zoning/core/level_map.h"
#include "zoning/core/line_profile.h"

namespace vesparol::zoning {
namespace {

constexpr int kLevelAncestorSteps = 10;
constexpr int kGapUnitDivisor = 45;
constexpr int kSmallAreaGapCells = 5000;
constexpr double kAnglesAgreeRadians = 0.08726646259972222;  // 5 degrees.
constexpr double kLineMeasureAreaSquareUnits = 2.0;
constexpr double kEvenLineWidthRatio = 1.4;
constexpr int kLeastDirectionLines = 5;

class TextBlobSkew {
 public:
  TextBlobSkew(ZoningState& state, const SkewUnits& units, std::span<int> support)
      : m_state(state), m_units(units), m_support(support) {}

  [[nodiscard]] ZoningStatus Measure(int i) {
    BlobRecord& blob = m_state.m_blobs[i];
    Window crop = CropOf(m_state, blob);
    TextEvidence evidence;
    evidence.edges = EstimateSkewFromEdgesWeighted(
        crop, BorderEdges(blob.m_box, m_state.ImageSize()), false, m_units.unit);
    evidence.limit = AcceptanceLimit(crop.Extent(), evidence.edges.edgeMask, m_units);
    const bool edgesAccepted = IsAccepted(evidence.edges.totalWeight, evidence.limit, m_units);
    if (edgesAccepted && TakeEdgeAngle(i, evidence)) return ZS_OK;

    KeepInk(crop, blob);
    if (evidence.limit == 0) {
      evidence.limit = AcceptanceLimitForSpan(crop.Width() + crop.Height(), m_units);
    }
    evidence.centroids = EstimateBlobSkewFromCentroids(crop, m_units.unit);
    if (evidence.centroids.status == ZS_FAILED) return ZS_FAILED;
    WeighCentroids(i, evidence, edgesAccepted);
    return ZS_OK;
  }

 private:
  int BlobCount() const { return static_cast<int>(m_state.m_blobs.size()); }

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
    const int along = EvenLineCount(MeasureBlobLines(m_state, i, kTextAlongRows));
    const int down = EvenLineCount(MeasureBlobLines(m_state, i, kTextDownColumns));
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

  // The accepted edges give the angle; returns whether they also decided the direction.
  bool TakeEdgeAngle(int i, const TextEvidence& evidence) {
    BlobRecord& blob = m_state.m_blobs[i];
    m_support[i] = evidence.edges.totalWeight;
    blob.m_skewValid = true;
    blob.m_skew = evidence.edges.skew;
    return DecideDirection(blob, EdgeEvidence(evidence.edges),
                           StandardMargin(evidence.limit, m_units));
  }

  void WeighCentroids(int i, const TextEvidence& evidence, bool edgesAccepted) {
    const int centroidScore = evidence.centroids.score;
    if (IsAccepted(centroidScore, evidence.limit, m_units)) {
      TakeCentroidAngle(i, evidence, edgesAccepted);
    } else if (centroidScore >= m_units.support && evidence.edges.totalWeight >= m_units.support) {
      CombineDirections(i, evidence);
    } else {
      m_state.m_blobs[i].m_skewValid = false;
      m_state.m_blobs[i].m_skew = 0;
      m_support[i] = 0;
    }
    if (m_support[i] < m_units.support || m_support[i] < evidence.limit) m_support[i] = 0;
  }

  ZoningState& m_state;
  const SkewUnits& m_units;
  std::span<int> m_support;
};

}  // namespace

ZoningStatus MeasureTextBlobSkew(ZoningState& state, int i, const SkewUnits& units,
                                 std::span<int> support) {
  return TextBlobSkew(state, units, support).Measure(i);
}

}  // namespace vesparol::zoning
