// Each region of a whole gray level that did not come from text is weighed between PHOTO, DRAWING
// and BACKGROUND. Typed regions on it make it a ground; otherwise a gray spread wider than a level
// is a photo, and a flat level is a drawing's panel when it is compact and free of the image's
// sides, or when it shares its parent with other regions. Then the two phases that take regions
// over run on freshly chosen types, and a page left with one junk-like region is background.

#include "zoning/classify/background/background_regions.h"

#include <array>
#include <cstdint>
#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/statistics.h"
#include "zoning/classify/background/background_absorption.h"
#include "zoning/classify/background/background_merge.h"
#include "zoning/classify/common/background_band.h"
#include "zoning/classify/common/best_class.h"
#include "zoning/core/class_scores.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// Pixels shared with typed regions make a ground of the region unless they are this little, both
// in square inches and as a share of the region (the double next to 0.1, two places below it).
constexpr double kLeastCoveredSquareInches = 0.5;
constexpr double kLeastCoveredShare = 0.09999999999999998;

// A gray spread wider than half the span of one level, for 256 / 2 gray values, is a photo's.
constexpr int kHalfGrayRange = 128;
constexpr int kSpreadLimitWithoutLevels = 256;

// Area over the square of the half perimeter: 0.25 for a square, low for a thin frame.
constexpr double kLeastCompactness = 0.1;
constexpr double kCompactnessOfAPoint = 0.25;

// The confidence with which the single junk-like region of a page is made background.
constexpr double kLoneRegionConfidence = 0.05;

// PHOTO, DRAWING and BACKGROUND, the classes a ground is weighed between.
struct GroundIncrements {
  double photo = 0;
  double drawing = 0;
  double background = 0;
};

constexpr GroundIncrements kGroundOfTypedRegions{0.1, 0, 1.0};
constexpr GroundIncrements kPhotoSpread{1.0, 0.1, 0.5};
constexpr GroundIncrements kDrawingPanel{0.1, 1.0, 0.5};
constexpr GroundIncrements kPlainGround{0.1, 0, 1.0};
// The classes a ground is never weighed toward, and those it has no evidence for.
constexpr double kMinorClassIncrement = 0.1;

bool IsTyped(RegionClass type) {
  return type != RegionClass::JUNK && type != RegionClass::BACKGROUND;
}

int CountTypedChildren(const ZoningState& state, int i) {
  int count = 0;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (j != i && state.m_regions[j].m_parent == i &&
        state.m_regions[j].m_type != RegionClass::JUNK)
      ++count;
  }
  return count;
}

// A region without typed children may still lie under typed regions that belong elsewhere; they
// count when they cover enough of it.
bool LiesUnderTypedRegions(const ZoningState& state, int i) {
  const RegionRecord& ground = state.m_regions[i];
  int overlapping = 0;
  std::int64_t covered = 0;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& other = state.m_regions[j];
    if (j == i || !IsTyped(other.m_type) || !BoxesOverlap(ground.m_box, other.m_box)) continue;
    const std::int64_t shared = MeasureRunShapeOverlap(ground, other);
    if (shared < 1) continue;
    ++overlapping;
    covered += shared;
  }
  if (overlapping == 0) return false;
  const double squareInch =
      static_cast<double>(std::int64_t{state.m_resolution.x} * state.m_resolution.y);
  const double inches = squareInch < 1 ? 0 : covered / squareInch;
  const double share = ground.m_area < 1 ? 0 : covered / static_cast<double>(ground.m_area);
  return !(inches < kLeastCoveredSquareInches && share < kLeastCoveredShare);
}

bool HasTypedRegions(const ZoningState& state, int i) {
  return CountTypedChildren(state, i) > 0 || LiesUnderTypedRegions(state, i);
}

int GraySpreadLimit(int levelCount) {
  if (levelCount < 1) return kSpreadLimitWithoutLevels;
  // In integers, as the rule has it; the rounding then keeps the quotient.
  return kHalfGrayRange / levelCount;
}

double Compactness(const RegionRecord& region) {
  const std::int64_t perimeter = 2 * (std::int64_t{region.m_box.Width()} + region.m_box.Height());
  if (perimeter <= 1) return kCompactnessOfAPoint;
  const double halfPerimeter = static_cast<double>(perimeter) / 2;  // Exact: the perimeter is even.
  return region.m_area / (halfPerimeter * halfPerimeter);
}

// The regions other than i that share i's parent, when i lies within that parent.
int CountSiblings(const ZoningState& state, int i) {
  const RegionRecord& region = state.m_regions[i];
  const int parent = region.m_parent;
  if (parent == i || !IsRegionIndex(state, parent)) return 0;
  const RegionRecord& container = state.m_regions[parent];
  if (!BoxInsideBox(region.m_box, container.m_box) ||
      !PolygonContainedIn(region.m_outline, container.m_outline))
    return 0;
  int count = 0;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (j != i && j != parent && state.m_regions[j].m_parent == parent) ++count;
  }
  return count;
}

GroundIncrements WeighFlatGround(const ZoningState& state, int i) {
  const RegionRecord& region = state.m_regions[i];
  if (Compactness(region) >= kLeastCompactness && region.m_borderTouchCount == 0)
    return kDrawingPanel;
  return CountSiblings(state, i) > 0 ? kDrawingPanel : kPlainGround;
}

ZoningStatus WeighGround(ZoningState& state, int i, GroundIncrements& weights) {
  if (HasTypedRegions(state, i) || !state.IsGrayOrColour()) {
    weights = kGroundOfTypedRegions;
    return ZS_OK;
  }
  state.m_status = BuildMissingHistograms(state, i);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  const RegionRecord& region = state.m_regions[i];
  const int spread = HistogramStatistics(GrayHistogram(region), region.m_area).deviation;
  weights = spread > GraySpreadLimit(state.m_levelCount) ? kPhotoSpread : WeighFlatGround(state, i);
  return ZS_OK;
}

void AddGroundIncrements(RegionRecord& region, const GroundIncrements& weights) {
  std::array<double, kClassCount> increments{};
  const auto set = [&](RegionClass type, double value) {
    increments[static_cast<int>(type)] = value;
  };
  for (const RegionClass minor : {RegionClass::JUNK, RegionClass::CARTOON, RegionClass::TABLE,
                                  RegionClass::GRAPH, RegionClass::BUSINESSGRAPHIC})
    set(minor, kMinorClassIncrement);
  set(RegionClass::PHOTO, weights.photo);
  set(RegionClass::DRAWING, weights.drawing);
  set(RegionClass::BACKGROUND, weights.background);
  NormalizeClassScores(increments);
  for (int k = 0; k < kClassCount; ++k) region.m_scores.byClass[k] += increments[k];
}

ZoningStatus ScoreBackgroundLevels(ZoningState& state) {
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    const RegionRecord& region = state.m_regions[i];
    if (region.m_fromText || !region.m_isBackgroundLevel) continue;
    GroundIncrements weights;
    if (WeighGround(state, i, weights) == ZS_FAILED) return ZS_FAILED;
    AddGroundIncrements(state.m_regions[i], weights);
  }
  return ZS_OK;
}

bool CanTakeRegionsOver(const ZoningState& state) {
  return !state.m_regions.empty() && !state.ImageSize().IsEmpty() && state.m_resolution.x >= 1 &&
         state.m_resolution.y >= 1 && state.IsGrayOrColour();
}

// A page reduced to one region that looks more like junk than like anything a page can be holds
// nothing but its ground.
void DeclareLoneRegionBackground(ZoningState& state) {
  if (state.m_regions.size() != 1) return;
  RegionRecord& region = state.m_regions.front();
  const double junk = region.m_scores[RegionClass::JUNK];
  if (region.m_scores[RegionClass::PHOTO] < junk && region.m_scores[RegionClass::DRAWING] < junk &&
      region.m_scores[RegionClass::BACKGROUND] < junk) {
    BoostClassScore(region.m_scores, kLoneRegionConfidence, RegionClass::BACKGROUND);
    region.m_type = RegionClass::BACKGROUND;
  }
}

}  // namespace

ZoningStatus ResolveBackgroundRegions(ZoningState& state) {
  if (ScoreBackgroundLevels(state) == ZS_FAILED) return ZS_FAILED;
  if (!CanTakeRegionsOver(state)) return ZS_OK;
  AssignBestClasses(state);
  AbsorbBackgroundRectangles(state);
  if (!CanTakeRegionsOver(state)) return ZS_OK;
  AssignBestClasses(state);
  state.m_status = MergeBackgroundGroups(state);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  DeclareLoneRegionBackground(state);
  return ZS_OK;
}

}  // namespace vesparol::zoning
