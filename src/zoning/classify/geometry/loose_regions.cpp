// Junk that shows in where a region lies. A strip along the page's edge, or along the edge of a
// tinted area, is thin or small and lies close to that edge with most of its pixels; text rims
// around a background hug its boundary; a loose region that is neither text nor speck is junk
// when it lies along its background's sides.
//
// A region counts as loose on the border, as a background itself, sticking out of its background
// parent, or partly covered by another background or container, which then becomes its parent
// where a rule judges it by that.

#include <algorithm>
#include <cstdint>
#include <optional>

#include "regiontoolkit/shape_sets.h"
#include "zoning/classify/common/background_band.h"
#include "zoning/classify/geometry/edge_windows.h"
#include "zoning/classify/geometry/geometry_rules.h"
#include "zoning/classify/geometry/region_measures.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// clang-format off
//                                        JUNK TEXT PHOT DRAW HAND CART TABL GRAP BUSI BACK EQUA
constexpr ClassRow kThinFarFromEdge      {1.0, 0.1, 0,   0.1, 0.1, 0,   0,   0,   0,   0,   0.1};
constexpr ClassRow kThinPartlyNearEdge   {1.3, 0.1, 0,   0.1, 0.1, 0,   0,   0,   0,   0,   0.1};
constexpr ClassRow kMostlyNearEdge       {1.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0,   0.2};
constexpr ClassRow kThinMostlyNearEdge   {1.5, 0.2, 0,   0.2, 0.2, 0,   0,   0.2, 0,   0,   0.2};
constexpr ClassRow kSmallFarFromEdge     {0.6, 0.1, 0,   0.1, 0.1, 0,   0,   0,   0,   0,   0.1};
constexpr ClassRow kSmallThinFarFromEdge {1.6, 0.1, 0,   0.1, 0.1, 0,   0,   0,   0,   0,   0.1};
constexpr ClassRow kOnEdge               {1.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0,   0.1};
constexpr ClassRow kThinOnEdge           {2.5, 0.1, 0,   0.1, 0.1, 0,   0,   0.1, 0,   0,   0.1};
constexpr ClassRow kSmallOnEdge          {1.6, 0.1, 0,   0.1, 0.1, 0,   0,   0,   0,   0,   0.1};
constexpr ClassRow kSmallThinOnEdge      {2.6, 0.1, 0,   0.1, 0.1, 0,   0,   0,   0,   0,   0.1};
constexpr ClassRow kTextRim              {1.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0,   0.2};
constexpr ClassRow kLooseSpeck           {1.6, 0.1, 0.2, 0.2, 0.1, 0.1, 0.1, 0.1, 0.1, 0,   0.1};
constexpr ClassRow kOnParentSide         {1.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0,   0.1};
constexpr ClassRow kAlongParentSide      {1.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0,   0.2};
// clang-format on

constexpr double kMaxThinness = 0.1;
constexpr double kSmallSquareInches = 200.0 / 5625;
constexpr double kCompactSquareInches = 400.0 / 5625;
constexpr double kDefaultThinness = 0.25;
constexpr double kFarNearShare = 0.4;
constexpr double kMostlyNearShare = 0.5;
constexpr int kOccupancyReach = 3;  // Edge limits.
constexpr double kMaxOffNeighbourShare = 0.2;
constexpr double kMaxNeighbourOverlapShare = 0.9;
constexpr double kFarPenalty = 0.025;
constexpr double kLargeSquareInches = 1.0;
constexpr double kRimJunkLimit = 0.999999;
constexpr double kRimFoundShare = 0.75;
constexpr double kRimNearShare = 0.4;
constexpr double kLeastEdgeLimit = 1e-6;
constexpr double kLeastFactor = 1e-6;
constexpr double kNearShareWeight = 4;

// The region's size with the dilation of text-born shapes taken off.
struct EffectiveSize {
  std::int64_t perimeter = 0;
  double thinness = kDefaultThinness;  // Mean thickness over half the perimeter.
  double squareInches = 0;

  bool IsThin() const { return thinness <= kMaxThinness; }
  bool IsSmall() const { return squareInches <= kSmallSquareInches; }
};

EffectiveSize EffectiveSizeOf(const GeometryPass& pass, const RegionRecord& region) {
  const std::int64_t boxWidth = region.m_box.Width();
  const std::int64_t boxHeight = region.m_box.Height();
  std::int64_t width = boxWidth;
  std::int64_t height = boxHeight;
  std::int64_t area = region.m_area;
  if (region.m_fromText) {
    const std::int64_t dilation = pass.state.m_dilationSteps;
    width = std::max<std::int64_t>(1, boxWidth - 2 * dilation);
    height = std::max<std::int64_t>(1, boxHeight - 2 * dilation);
    area = region.HasRectangleOutline()
               ? width * height
               : std::max<std::int64_t>(1, region.m_area - 2 * (boxWidth + boxHeight) * dilation +
                                               4 * dilation * dilation);
  }
  EffectiveSize size;
  size.perimeter = 2 * (width + height);
  if (size.perimeter > 1) {
    const double halfPerimeter = static_cast<double>(size.perimeter) / 2;
    const double thickness = static_cast<double>(area) / halfPerimeter;
    size.thinness = thickness / halfPerimeter;
  }
  size.squareInches = static_cast<double>(width * height) / pass.SquareUnit();
  return size;
}

// Inside a background parent means inside its box, and for a parent that is no rectangle inside
// its outline too.
bool LiesInsideParent(const RegionRecord& region, const RegionRecord& parent) {
  if (!BoxInsideBox(region.m_box, parent.m_box)) return false;
  return parent.HasRectangleOutline() || PolygonContainedIn(region.m_outline, parent.m_outline);
}

int BackgroundParent(const ZoningState& state, int i) {
  const int parent = state.m_regions[i].m_parent;
  if (!IsRegionIndex(state, parent) || parent == i || !state.m_regions[parent].m_isBackgroundLevel)
    return kNone;
  return parent;
}

// On the border, a background itself, or sticking out of its background parent.
bool IsLoose(const ZoningState& state, int i) {
  const RegionRecord& region = state.m_regions[i];
  if (region.m_borderTouchCount >= 1 || region.m_isBackgroundLevel) return true;
  const int parent = BackgroundParent(state, i);
  return parent != kNone && !LiesInsideParent(region, state.m_regions[parent]);
}

// A background or container other than the parent that covers part of the region, but not all.
int FindPartlyCoveringRegion(const ZoningState& state, int i) {
  const RegionRecord& region = state.m_regions[i];
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& other = state.m_regions[j];
    if (j == i || j == region.m_parent) continue;
    if (!other.m_isBackgroundLevel && !other.m_isContainer) continue;
    if (!BoxesOverlap(region.m_box, other.m_box)) continue;
    const std::int64_t shared = MeasureRunShapeOverlap(region, other);
    if (shared >= 1 && shared < region.m_area) return j;
  }
  return kNone;
}

// Lies near an edge and adds hardly anything to the gray bands of the backgrounds it overlaps.
bool AddsLittleToNeighbourLevels(const NeighbourLevelOccupancy& occupancy, double meanDistance,
                                 int edgeLimit) {
  return meanDistance <= kOccupancyReach * edgeLimit &&
         (occupancy.share < kMaxOffNeighbourShare ||
          occupancy.overlapShare < kMaxNeighbourOverlapShare);
}

double DistancePenalty(double meanDistance, int edgeLimit) {
  const double far = meanDistance > edgeLimit && edgeLimit > 0 ? meanDistance / edgeLimit : 0;
  return kFarPenalty * far;
}

// How far the region reaches along the one image side it touches.
int ReachAlongBorder(const ZoningState& state, const RegionRecord& region) {
  const Box& box = region.m_box;
  const int width = state.Width();
  const int height = state.Height();
  const auto& touch = region.m_borderTouch;
  if (touch[0]) return std::min({height - box.y0, box.y1, box.x1});
  if (touch[1]) return std::min({height - box.y0, box.y1, width - box.x0});
  if (touch[3]) return std::min({width - box.x0, box.x1, height - box.y0});
  return std::min({width - box.x0, box.x1, box.y1});
}

// The distances to the sides of the parent's box; a region on several image sides lies along as
// many of the parent's sides, and so counts as that much nearer.
EdgeDistances DistanceToParentSides(const ZoningState& state, int i, int parent, int edgeLimit) {
  EdgeDistances sides = MeasureDistanceToBox(state, i, parent, edgeLimit);
  const int border = state.m_regions[i].m_borderTouchCount;
  if (border > 1) {
    sides.meanDistance /= border;
    sides.nearShare *= border;
  }
  return sides;
}

// Half the mean distance to the parent's sides, shortened by how much of the region lies near
// them and lengthened by its size against a compact region.
double WeightedReach(const EdgeDistances& sides, double squareInches) {
  double reach = sides.meanDistance / 2;
  const double nearFactor = kNearShareWeight * sides.nearShare;
  if (nearFactor > kLeastFactor) reach /= nearFactor;
  const double sizeFactor = squareInches / kCompactSquareInches;
  if (sizeFactor > kLeastFactor) reach *= sizeFactor;
  return reach;
}

void AddMostlyNearEdge(RegionWork& work, const EffectiveSize& size) {
  work.increments.Add(size.IsThin() ? kThinMostlyNearEdge : kMostlyNearEdge);
}

// Most of a large region lies near an edge: it is junk unless it is far from its background's
// box sides too, and large for it.
void ScoreMostlyNearEdge(GeometryPass& pass, RegionWork& work, const EffectiveSize& size,
                         EdgeDistances edge) {
  const ZoningState& state = pass.state;
  const RegionRecord& region = state.m_regions[work.i];
  const int limit = pass.lengths.edgeLimit;
  double score = edge.nearShare - DistancePenalty(edge.meanDistance, limit);
  if (region.m_borderTouchCount == 1) {
    const double reach =
        limit < kLeastEdgeLimit ? 0 : static_cast<double>(ReachAlongBorder(state, region)) / limit;
    score -= kFarPenalty * reach / 2;
  }
  if (size.squareInches < kLargeSquareInches || score < kMostlyNearShare) {
    if (score >= kMostlyNearShare) AddMostlyNearEdge(work, size);
    return;
  }
  const int parent = BackgroundParent(state, work.i);
  if (parent == kNone) return;
  const EdgeDistances sides = DistanceToParentSides(state, work.i, parent, limit);
  if (sides.nearShare - DistancePenalty(sides.meanDistance, limit) >= kMostlyNearShare) {
    work.increments.Add(kMostlyNearEdge);
    return;
  }
  score -= kFarPenalty * size.squareInches;
  if (score >= kMostlyNearShare) AddMostlyNearEdge(work, size);
}

// On an edge, near one while small, mostly near one, or thin and adding little to the levels of
// the backgrounds it overlaps.
[[nodiscard]] ZoningStatus DecideLooseShape(GeometryPass& pass, RegionWork& work,
                                            const EffectiveSize& size, EdgeDistances edge) {
  const double limit = pass.lengths.edgeLimit;
  const double meanDistance = edge.meanDistance;
  const double nearShare = edge.nearShare;
  if (meanDistance <= limit) {
    if (size.IsSmall()) {
      work.increments.Add(size.IsThin() ? kSmallThinOnEdge : kSmallOnEdge);
    } else {
      work.increments.Add(size.IsThin() ? kThinOnEdge : kOnEdge);
    }
    return ZS_OK;
  }
  if (nearShare >= kFarNearShare && size.IsSmall()) {
    work.increments.Add(size.IsThin() ? kSmallThinFarFromEdge : kSmallFarFromEdge);
    return ZS_OK;
  }
  if (nearShare >= kMostlyNearShare) {
    ScoreMostlyNearEdge(pass, work, size, edge);
    return ZS_OK;
  }
  if (!size.IsThin()) return ZS_OK;
  const NeighbourLevelOccupancy occupancy = MeasureNeighbourLevelOccupancy(pass.state, work.i);
  if (occupancy.status == ZS_FAILED) return ZS_FAILED;
  if (AddsLittleToNeighbourLevels(occupancy, meanDistance, pass.lengths.edgeLimit)) {
    work.increments.Add(nearShare < kFarNearShare ? kThinFarFromEdge : kThinPartlyNearEdge);
  }
  return ZS_OK;
}

}  // namespace

// Thin or small, and loose on the page or in a background that covers only part of it.
ZoningStatus ScoreLooseShape(GeometryPass& pass, RegionWork& work) {
  ZoningState& state = pass.state;
  const EffectiveSize size = EffectiveSizeOf(pass, pass.Region(work.i));
  const bool thinOrSmall = size.IsThin() || size.IsSmall();
  work.loose = IsLoose(state, work.i);
  // The old parent need not be an index, so whether there was one is kept apart.
  std::optional<int> oldParent;
  if (!work.loose && thinOrSmall) {
    const int cover = FindPartlyCoveringRegion(state, work.i);
    if (cover != kNone) {
      oldParent = pass.Region(work.i).m_parent;
      pass.Region(work.i).m_parent = cover;
      work.loose = true;
    }
  }
  if (work.loose && thinOrSmall) {
    const EdgeDistances edge =
        MeasureEdgeWindow(state, work.i, pass.lengths.near, pass.lengths.edgeLimit);
    if (DecideLooseShape(pass, work, size, edge) == ZS_FAILED) return ZS_FAILED;
  }
  // A parent taken over only to measure returns; one that a rule judged by stays.
  if (oldParent && !work.increments.decided) pass.Region(work.i).m_parent = *oldParent;
  return ZS_OK;
}

// Thin or small text on a background, hugging where that background ends.
ZoningStatus ScoreTextRim(GeometryPass& pass, RegionWork& work) {
  ZoningState& state = pass.state;
  const RegionRecord& region = pass.Region(work.i);
  const int parent = IsRegionIndex(state, region.m_parent) ? region.m_parent : 0;
  if (!state.m_regions[parent].m_isBackgroundLevel || work.increments.Junk() >= kRimJunkLimit ||
      region.m_isBackgroundLevel || !region.m_fromText) {
    return ZS_OK;
  }
  const EffectiveSize size = EffectiveSizeOf(pass, region);
  const BackgroundBandArea band = MeasureAreaOutsideBackgroundBand(state, work.i);
  if (band.status == ZS_FAILED) return ZS_FAILED;
  const double net = static_cast<double>(band.netArea);
  const double thickness = size.perimeter == 0 ? 0 : 2 * net / static_cast<double>(size.perimeter);
  const double netSquareInches = net / pass.SquareUnit();
  const int limit = pass.lengths.edgeLimit;
  if (!size.IsThin() && netSquareInches > kSmallSquareInches && thickness >= limit &&
      band.backgroundCount < 2) {
    return ZS_OK;
  }
  const RimDistances rim = MeasureRimWindow(state, work.i, parent, limit);
  if (rim.foundShare >= kRimFoundShare && rim.meanDistance <= limit &&
      rim.nearShare >= kRimNearShare) {
    work.increments.Add(kTextRim);
  }
  return ZS_OK;
}

// A loose region that is neither text nor speck: junk when it lies along its background's sides.
void ScoreLooseOtherRegion(GeometryPass& pass, RegionWork& work) {
  const ZoningState& state = pass.state;
  const RegionRecord& region = pass.Region(work.i);
  const int border = region.m_borderTouchCount;
  double squareInches = static_cast<double>(region.m_area) / pass.SquareUnit();
  if (border > 0) squareInches /= border;
  if (squareInches <= kSmallSquareInches) {
    work.increments.Add(kLooseSpeck);
    return;
  }
  const int parent = BackgroundParent(state, work.i);
  if (parent == kNone || !BoxInsideBox(region.m_box, state.m_regions[parent].m_box)) return;
  const int limit = pass.lengths.edgeLimit;
  const EdgeDistances sides = DistanceToParentSides(state, work.i, parent, limit);
  if (sides.meanDistance <= limit) {
    work.increments.Add(kOnParentSide);
  } else if (sides.nearShare >= kMostlyNearShare) {
    work.increments.Add(kAlongParentSide);
  } else if (WeightedReach(sides, squareInches) <= limit) {
    work.increments.Add(kOnParentSide);
  }
}

}  // namespace vesparol::zoning
