// Each of the four outer edges of the shape is a profile: for every row the first and last shape
// column, for every column the first and last shape row. A line fitted to each gives an angle; the
// left and right edges run down the page, so their slopes change sign to turn the same way as the
// top and bottom. An edge weighs about its length when it runs along the whole side and is
// straight, less when the fit kept few points or their residuals are large. Opposite edges that
// disagree are usually an edge and a ragged one, so the much weaker one drops out; then the pair
// with more weight, or all four on a tie, gives the weighted mean angle.

#include "zoning/core/edge_skew.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "regiontoolkit/arctangent.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "zoning/core/edge_lines.h"

namespace vesparol::zoning {
namespace {

constexpr double kLeastSlope = 1e-6;   // A flatter edge has angle 0.
constexpr double kLeastWeight = 1e-6;  // Anything less is no support.
constexpr double kLeastShare = 1e-6;   // Of a side left after the residual variance.
constexpr double kAgreementRadians = 0.008726646259972222;  // Half a degree.
constexpr double kWeakShare = 0.5;     // A disagreeing edge below this share of its opposite goes.
constexpr double kMinSideShare = 0.5;  // The weighted estimate wants this much of each side.
constexpr int kLeastUnit = 10;         // Pixels: the least support, whatever the resolution.
constexpr double kLimitPerSide = 0.7;  // The support that makes an estimate valid, per pixel.

// Large shapes need a smaller share of their sides to be trusted.
struct LimitEase {
  double units;
  double factor;
};
constexpr std::array<LimitEase, 3> kLimitEases{{{20, 0.75}, {10, 0.8}, {5, 0.9}}};

enum Side { kBottom, kTop, kLeft, kRight, kSideCount };
constexpr std::array<int, kSideCount> kSideBits{kBottomEdge, kTopEdge, kLeftEdge, kRightEdge};

struct Edges {
  std::vector<int> bottom;
  std::vector<int> top;
  std::vector<int> left;
  std::vector<int> right;
};

Edges TraceEdges(const LabelMap& map) {
  const int width = map.Width();
  const int height = map.Height();
  Edges edges{std::vector<int>(width, kNone), std::vector<int>(width, kNone),
              std::vector<int>(height, kNone), std::vector<int>(height, kNone)};
  for (int y = 0; y < height; ++y) {
    const std::span<const Label> row = map.Row(y);
    for (int x = 0; x < width; ++x) {
      if (row[x] != kLabelForeground) continue;
      if (edges.left[y] == kNone) edges.left[y] = x;
      edges.right[y] = x;
      if (edges.top[x] == kNone) edges.top[x] = y;
      edges.bottom[x] = y;
    }
  }
  return edges;
}

// The image border would pass for a perfectly straight edge of angle 0.
void DropBorderPoints(Edges& edges, int borderEdges, Size size) {
  const auto drop = [](std::vector<int>& profile, int border) {
    for (int& point : profile) {
      if (point == border) point = kNone;
    }
  };
  if (borderEdges & kBottomEdge) drop(edges.bottom, size.height - 1);
  if (borderEdges & kTopEdge) drop(edges.top, 0);
  if (borderEdges & kLeftEdge) drop(edges.left, 0);
  if (borderEdges & kRightEdge) drop(edges.right, size.width - 1);
}

struct SideEstimate {
  double angle = 0;
  double weight = 0;
};

double AtLeastZero(double share) { return share < kLeastShare ? 0.0 : share; }

// `flips` for an edge that runs down the page, whose position is a column.
SideEstimate EstimateSide(std::vector<int>& profile, bool flips, Size size, int unit) {
  const EdgeLineFit fit = FitEdgeLine(profile, unit);
  SideEstimate side;
  if (std::abs(fit.slope) >= kLeastSlope) {
    side.angle = flips ? -Arctangent(fit.slope) : Arctangent(fit.slope);
  }
  const double length = flips ? size.height : size.width;
  const double widthShare = AtLeastZero((size.width - fit.variance) / size.width);
  const double heightShare = AtLeastZero((size.height - fit.variance) / size.height);
  side.weight = fit.used / length * fit.used * widthShare * heightShare;
  return side;
}

using Sides = std::array<SideEstimate, kSideCount>;

Sides EstimateSides(const LabelMap& map, int borderEdges, int unit) {
  Edges edges = TraceEdges(map);
  DropBorderPoints(edges, borderEdges, map.Extent());
  Sides sides;
  sides[kLeft] = EstimateSide(edges.left, true, map.Extent(), unit);
  sides[kRight] = EstimateSide(edges.right, true, map.Extent(), unit);
  sides[kTop] = EstimateSide(edges.top, false, map.Extent(), unit);
  sides[kBottom] = EstimateSide(edges.bottom, false, map.Extent(), unit);
  return sides;
}

void RequireHalfOfEachSide(Sides& sides, Size size) {
  for (const Side side : {kBottom, kTop}) {
    if (kMinSideShare * size.width > sides[side].weight) sides[side].weight = 0;
  }
  for (const Side side : {kLeft, kRight}) {
    if (kMinSideShare * size.height > sides[side].weight) sides[side].weight = 0;
  }
}

// Tests `second` against half of `first` before the other way round.
void DropWeakDisagreeing(SideEstimate& first, SideEstimate& second) {
  if (!(std::abs(first.angle - second.angle) > kAgreementRadians)) return;
  if (kWeakShare * first.weight > second.weight) {
    second.weight = 0;
  } else if (kWeakShare * second.weight > first.weight) {
    first.weight = 0;
  }
}

void DropWeakOpposites(Sides& sides) {
  DropWeakDisagreeing(sides[kTop], sides[kBottom]);
  DropWeakDisagreeing(sides[kLeft], sides[kRight]);
}

struct Mean {
  double weightedAngles = 0;
  double weight = 0;
  int edgeMask = 0;
};

// The direction with more weight, or both on a tie.
Mean AverageDominant(const Sides& sides) {
  const double across = sides[kBottom].weight + sides[kTop].weight;
  const double down = sides[kLeft].weight + sides[kRight].weight;
  Mean mean;
  for (int side = 0; side < kSideCount; ++side) {
    const bool isAcross = side == kBottom || side == kTop;
    const bool chosen = down < across ? isAcross : down > across ? !isAcross : true;
    if (!chosen || sides[side].weight < kLeastWeight) continue;
    mean.weightedAngles += sides[side].angle * sides[side].weight;
    mean.weight += sides[side].weight;
    mean.edgeMask |= kSideBits[side];
  }
  return mean;
}

int EdgesWithWeight(const Sides& sides) {
  int mask = 0;
  for (int side = 0; side < kSideCount; ++side) {
    if (sides[side].weight >= kLeastWeight) mask |= kSideBits[side];
  }
  return mask;
}

// The support that a map of this size needs for a trustworthy estimate.
double ValidityLimit(Size size, double leastUnit) {
  const double limit = kLimitPerSide * (size.width + size.height);
  for (const LimitEase& ease : kLimitEases) {
    if (ease.units * leastUnit <= limit) return ease.factor * limit;
  }
  return limit;
}

}  // namespace

EdgeSkew EstimateSkewFromEdges(const LabelMap& map, int unit) {
  if (map.Extent().IsEmpty()) return {};
  Sides sides = EstimateSides(map, 0, unit);
  DropWeakOpposites(sides);
  const Mean mean = AverageDominant(sides);
  const double leastUnit = std::max(unit, kLeastUnit);
  EdgeSkew estimate;
  if (mean.weight >= leastUnit && mean.weight >= kLeastWeight) {
    estimate.skew = mean.weightedAngles / mean.weight;
    estimate.valid = mean.weight >= ValidityLimit(map.Extent(), leastUnit);
  }
  return estimate;
}

WeightedEdgeSkew EstimateSkewFromEdgesWeighted(const LabelMap& map, int borderEdges,
                                               bool reportUsedEdges, int unit) {
  if (map.Extent().IsEmpty()) return {.edgeMask = borderEdges};
  Sides sides = EstimateSides(map, borderEdges, unit);
  RequireHalfOfEachSide(sides, map.Extent());
  DropWeakOpposites(sides);
  const Mean mean = AverageDominant(sides);

  WeightedEdgeSkew estimate;
  if (mean.weight >= kLeastWeight) estimate.skew = mean.weightedAngles / mean.weight;
  estimate.totalWeight = RoundHalfAway(mean.weight);
  estimate.edgeMask = reportUsedEdges ? mean.edgeMask : EdgesWithWeight(sides);
  estimate.weightBottom = RoundHalfAway(sides[kBottom].weight);
  estimate.weightTop = RoundHalfAway(sides[kTop].weight);
  estimate.weightLeft = RoundHalfAway(sides[kLeft].weight);
  estimate.weightRight = RoundHalfAway(sides[kRight].weight);
  return estimate;
}

}  // namespace vesparol::zoning
