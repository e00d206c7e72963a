// A small typed region that lies mostly on a much larger one is a fragment of it: a speck of a
// photo's texture taken for text, a cell of a table, a piece of a rule. So is a small region that
// touches a container from inside one of its holes or from beside it. Such a fragment becomes
// JUNK, its scores raised to agree, and the next pass drops it.
//
// The evidence is how much of the small region the large one covers, and for a table also how
// small and how thin the fragment is. The boost starts at the base confidence where a rule is just
// met and grows with the evidence beyond it.

#include "zoning/final/layout/covered_regions.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "regiontoolkit/adjacency.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/shape_sets.h"
#include "zoning/core/class_scores.h"
#include "zoning/core/region_box_index.h"
#include "zoning/final/common/retyping.h"

namespace vesparol::zoning {
namespace {

// A region at least this much covered by a much larger one is taken for a piece of it.
constexpr double kLeastCoveredShare = 0.5;
// Much larger: the small region has at most this share of the large one's area.
constexpr double kMostAreaRatio = 0.01;
// Inside a table, a very small region goes once this much of it is covered, or when it is a
// stroke this many times longer than wide.
constexpr double kLeastTableCoveredShare = 0.25;
constexpr double kLeastStrokeAspect = 10;

// A region touching a container is a piece of it up to this share of the container's area.
constexpr double kMostTableContactRatio = 0.02;
constexpr double kMostContactRatio = 0.01;
// A region touching a container that is not a table goes when the container covers between
// these shares of it, both included: it straddles the container's edge.
constexpr double kLeastContactCoveredShare = 0.25;
constexpr double kMostContactCoveredShare = 0.75;

// The contact rule lets a region right beside a container's box take part.
constexpr int kContactReach = 1;

bool IsTyped(const RegionRecord& region) {
  return !region.m_excluded && region.m_type != RegionClass::BACKGROUND &&
         region.m_type != RegionClass::JUNK;
}

// The confidence grows from the base by the base for each further multiple of the threshold.
double BoostBeyond(double evidence, double threshold) {
  return kRetypeConfidence + (evidence / threshold - 1) * kRetypeConfidence;
}

// The longer side of the box over the shorter; 0 for a box without a side.
double Aspect(const Box& box) {
  const int width = box.Width();
  const int height = box.Height();
  if (width < 1 || height < 1) return 0;
  return static_cast<double>(std::max(width, height)) / std::min(width, height);
}

struct Pair {
  const RegionRecord& large;
  const RegionRecord& small;

  double AreaRatio() const { return Share(small.m_area, large.m_area); }
  double CoveredShare(std::int64_t shared) const { return Share(shared, small.m_area); }
};

// How strongly the small region is to be demoted for lying on the large one, if it is.
std::optional<double> OverlapBoost(const Pair& pair) {
  if (!BoxesOverlap(pair.large.m_box, pair.small.m_box)) return std::nullopt;
  const std::int64_t shared = MeasureRunShapeOverlap(pair.small, pair.large);
  if (shared < 1) return std::nullopt;
  const double covered = pair.CoveredShare(shared);
  const double ratio = pair.AreaRatio();
  if (pair.large.m_type != RegionClass::TABLE) {
    return covered >= kLeastCoveredShare && ratio <= kMostAreaRatio
               ? std::optional(BoostBeyond(covered, kLeastCoveredShare))
               : std::nullopt;
  }
  if (covered >= kLeastCoveredShare) return BoostBeyond(covered, kLeastCoveredShare);
  if (ratio > kMostAreaRatio) return std::nullopt;
  if (covered >= kLeastTableCoveredShare) return BoostBeyond(covered, kLeastTableCoveredShare);
  const double aspect = Aspect(pair.small.m_box);
  if (aspect >= kLeastStrokeAspect) return BoostBeyond(aspect, kLeastStrokeAspect);
  return std::nullopt;
}

// How strongly the small region is to be demoted for touching the container, if it is. Outside
// a table the covered share is measured as in the overlap rule.
std::optional<double> ContactBoost(const Pair& pair) {
  const bool table = pair.large.m_type == RegionClass::TABLE;
  const Box reach = Grown(pair.large.m_box, kContactReach, kContactReach);
  if (!BoxesOverlap(pair.small.m_box, reach)) return std::nullopt;
  if (pair.AreaRatio() > (table ? kMostTableContactRatio : kMostContactRatio)) return std::nullopt;
  if (!RunShapesTouch(pair.small, pair.large)) return std::nullopt;
  if (table) return kRetypeConfidence;
  const double covered = pair.CoveredShare(MeasureRunShapeOverlap(pair.small, pair.large));
  if (covered >= kLeastContactCoveredShare && covered <= kMostContactCoveredShare)
    return kRetypeConfidence;
  return std::nullopt;
}

void Demote(RegionRecord& region, double boost) {
  BoostClassScore(region.m_scores, boost, RegionClass::JUNK);
  region.m_type = RegionClass::JUNK;
}

// Both rules need the small region's box to meet the large one's grown by the contact reach.
void DemotePiecesOf(ZoningState& state, int a, RegionBoxIndex& boxes) {
  const Box reach = Grown(state.m_regions[a].m_box, kContactReach, kContactReach);
  for (const int i : boxes.Overlapping(state.m_regions, reach)) {
    RegionRecord& b = state.m_regions[i];
    const RegionRecord& large = state.m_regions[a];
    if (!IsTyped(b) || b.m_area >= large.m_area) continue;
    const Pair pair{large, b};
    const std::optional<double> boost =
        large.m_isContainer ? ContactBoost(pair) : OverlapBoost(pair);
    if (boost) Demote(b, *boost);
  }
}

}  // namespace

ZoningStatus DemoteCoveredRegions(ZoningState& state) {
  // Demoting changes types and scores only, so the boxes stay filed.
  RegionBoxIndex boxes;
  for (int a = 0; a < std::ssize(state.m_regions); ++a) {
    if (IsTyped(state.m_regions[a])) DemotePiecesOf(state, a, boxes);
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
