// An estimate counts when its support reaches most of the sides it was measured on. A long straight
// side is harder to come by than a short one, so the share eases in steps as the sides grow long
// against the least support. The same weights, side by side, tell the direction of text.

#include "zoning/core/skew_evidence.h"

#include <algorithm>

#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

constexpr int kLeastUnitSupport = 10;

// The share of the measured sides that the support must reach, less for large shapes.
constexpr double kSpanShare = 0.7;
constexpr double kHugeSpanUnits = 20.0;
constexpr double kHugeSpanRelief = 0.75;
constexpr double kLargeSpanUnits = 10.0;
constexpr double kLargeSpanRelief = 0.8;
constexpr double kMediumSpanUnits = 5.0;
constexpr double kMediumSpanRelief = 0.9;

}  // namespace

SkewUnits SkewUnitsOf(const ZoningState& state) {
  const int unit = state.Unit();
  return {unit, std::max(kLeastUnitSupport, RoundHalfAway(unit))};
}

int AcceptanceLimitForSpan(int span, const SkewUnits& units) {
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

int AcceptanceLimit(Size crop, int edges, const SkewUnits& units) {
  int span = 0;
  if (edges & kBottomEdge) span += crop.width;
  if (edges & kTopEdge) span += crop.width;
  if (edges & kLeftEdge) span += crop.height;
  if (edges & kRightEdge) span += crop.height;
  return AcceptanceLimitForSpan(span, units);
}

int BorderEdges(const Box& box, Size image) {
  int edges = 0;
  if (box.y1 == image.height) edges |= kBottomEdge;
  if (box.y0 == 0) edges |= kTopEdge;
  if (box.x0 == 0) edges |= kLeftEdge;
  if (box.x1 == image.width) edges |= kRightEdge;
  return edges;
}

bool IsAccepted(int value, int limit, const SkewUnits& units) {
  return value >= units.support && value >= limit;
}

DirectionEvidence EdgeEvidence(const WeightedEdgeSkew& edges) {
  DirectionEvidence evidence;
  if (edges.edgeMask & kBottomEdge) evidence.horizontal += edges.weightBottom;
  if (edges.edgeMask & kTopEdge) evidence.horizontal += edges.weightTop;
  if (edges.edgeMask & kLeftEdge) evidence.vertical += edges.weightLeft;
  if (edges.edgeMask & kRightEdge) evidence.vertical += edges.weightRight;
  return evidence;
}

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

int StandardMargin(int limit, const SkewUnits& units) { return std::max(units.support, limit); }

Window CropOf(const ZoningState& state, const BlobRecord& blob) {
  Window crop(blob.m_box, state.ImageSize());
  PaintRunShapeWindow(crop, blob.m_runs, kLabelForeground);
  return crop;
}

}  // namespace vesparol::zoning
