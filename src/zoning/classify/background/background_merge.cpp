// The ground of a picture can come out of the level split as one region and the picture's pieces
// as others that touch it. Grown from the ground over the regions that touch it, directly or
// through one another, the group is judged as one: photo or background material with hardly any
// text, drawing material likewise, or regions of the ground's own gray. An accepted group gives
// the ground its union, traced from a mask of the members, and the other members go.
//
// The page ground touches nearly everything, so size and position vetoes keep it whole: a ground
// that covers the page, or whose other members all lie well inside it, is not a picture.

#include "zoning/classify/background/background_merge.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/shape_measures.h"
#include "regiontoolkit/statistics.h"
#include "zoning/classify/background/background_group.h"
#include "zoning/classify/background/picture_members.h"
#include "zoning/classify/common/background_band.h"
#include "zoning/classify/common/region_removal.h"
#include "zoning/core/class_scores.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// The material shares of a picture.
constexpr double kMostTwoLineTextShare = 0.025;
constexpr double kMostLongTextShare = 0.005;
constexpr double kLeastMaterialShare = 0.9;    // Photo (or drawing) and background.
constexpr double kLeastSimilarShare = 0.98;    // The same, for a group of the ground's gray.
constexpr double kLeastBackgroundShare = 0.8;  // For a group of little other material.
// Other material of less than half a square inch is "little".
constexpr double kLittleMaterialSquareInches = 0.5;
constexpr double kMostLooseFill = 0.125;
constexpr double kMostFill = 0.75;
// Members that make up most of the ground's area as photo (drawing), or hardly any of it.
constexpr double kMostOfTheGround = 0.9;
constexpr double kLittleOfTheGround = 0.2;
// Members together must stay below half the page when no outside parent holds them.
constexpr double kMostPageShare = 0.5;
// A ground at level 0 of at least this share of the page is the page itself, unless its members
// make up half its area.
constexpr double kPageLikeShare = 0.95;
constexpr double kPageMembersShare = 0.5;

constexpr double kMergeConfidence = 0.05;

// ---- Judging the group.

// What the members are made of, in pixels, the ground included.
struct GroupMaterial {
  double all = 0;
  double photoOrBackground = 0;
  double background = 0;
  double drawingOrBackground = 0;
  double drawingOrBackgroundSubTyped = 0;
  double twoLineText = 0;
  double longText = 0;
  double photo = 0;
  double drawing = 0;
  double others = 0;  // All but the ground.
  double ground = 0;
  double fill = 0;       // Area-weighted box fill of the members that are not background.
  double looseFill = 0;  // That fill, less as more of them is background.
};

double Share(double part, double all) { return all < 1 ? 0 : part / all; }

GroupMaterial MeasureMaterial(const ZoningState& state, const BackgroundGroup& group) {
  GroupMaterial m;
  for (const int j : group.members) {
    const RegionRecord& region = state.m_regions[j];
    const double area = static_cast<double>(region.m_area);
    const RegionClass type = region.m_type;
    const bool background = type == RegionClass::BACKGROUND;
    const bool drawing = type == RegionClass::DRAWING;
    m.all += area;
    if (type == RegionClass::PHOTO || background) m.photoOrBackground += area;
    if (background) m.background += area;
    if (drawing || background) m.drawingOrBackground += area;
    if ((drawing || background) && region.m_subType != 0) m.drawingOrBackgroundSubTyped += area;
    if (type == RegionClass::TEXT && region.m_partCount == 2) m.twoLineText += area;
    if (type == RegionClass::TEXT && region.m_partCount > 2) m.longText += area;
    if (type == RegionClass::PHOTO) m.photo += area;
    if (drawing) m.drawing += area;
    (j == group.members.front() ? m.ground : m.others) += area;
  }
  m.fill = WeightedFill(state, group.members, [](const RegionRecord& region) {
    return region.m_type != RegionClass::BACKGROUND;
  });
  m.looseFill = (1 - Share(m.background, m.all)) * m.fill;
  return m;
}

bool IsTextClean(const GroupMaterial& m) {
  return Share(m.twoLineText, m.all) < kMostTwoLineTextShare &&
         Share(m.longText, m.all) < kMostLongTextShare;
}

// The members other than the ground have the ground's gray, within the spread of both.
ZoningStatus IsOfTheGroundsGray(ZoningState& state, const BackgroundGroup& group, bool& similar) {
  LevelCounts summed{};
  std::int64_t total = 0;
  for (const int j : group.members) {
    state.m_status = BuildMissingHistograms(state, j);
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
    if (j == group.members.front()) continue;
    const std::span<const int> histogram = GrayHistogram(state.m_regions[j]);
    for (int value = 0; value < std::ssize(histogram); ++value) {
      summed[value] += histogram[value];
      total += histogram[value];
    }
  }
  const RegionRecord& ground = state.m_regions[group.members.front()];
  const HistogramSummary own = HistogramStatistics(GrayHistogram(ground), ground.m_area);
  const HistogramSummary members = HistogramStatistics(summed, total);
  similar = std::abs(own.mean - members.mean) <= (own.deviation + members.deviation + 1) / 2;
  return ZS_OK;
}

// The parents of members that could not have joined the group, the ground aside.
OutsideParents FindOutsideParentsOfGroup(const ZoningState& state, const BackgroundGroup& group) {
  return FindOutsideParents(state, group.members.front(), group.members,
                            [&](int parent) { return IsGroupEligible(state.m_regions[parent]); });
}

// The ground's box less a cell on every side, strictly.
bool LiesWellInside(const ZoningState& state, const Box& inner, const Box& outer) {
  const int cellWidth = state.m_grid.m_cellWidth;
  const int cellHeight = state.m_grid.m_cellHeight;
  return inner.x0 - cellWidth > outer.x0 && inner.x1 + cellWidth < outer.x1 &&
         inner.y0 - cellHeight > outer.y0 && inner.y1 + cellHeight < outer.y1;
}

bool EverythingLiesWellInside(const ZoningState& state, int ground) {
  const Box& box = state.m_regions[ground].m_box;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& region = state.m_regions[j];
    if (j == ground || region.m_excluded || region.m_type == RegionClass::JUNK) continue;
    if (!LiesWellInside(state, region.m_box, box)) return false;
  }
  return true;
}

// The members held well inside the ground's outline, counted until a background region reaches
// the ground's margin, which voids the count.
double AreaWellInside(const ZoningState& state, const BackgroundGroup& group) {
  const int ground = group.members.front();
  const RegionRecord& outer = state.m_regions[ground];
  double inside = 0;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (j == ground) continue;
    const RegionRecord& region = state.m_regions[j];
    const bool wellInside = LiesWellInside(state, region.m_box, outer.m_box);
    if (region.m_type == RegionClass::BACKGROUND && !wellInside) return 0;
    if (wellInside && IsGroupMember(group, j) &&
        PolygonContainedIn(region.m_outline, outer.m_outline))
      inside += static_cast<double>(region.m_area);
  }
  return inside;
}

// `material` is the area of the group typed PHOTO or DRAWING, as the rules in hand count it.
bool IsVetoed(const ZoningState& state, const BackgroundGroup& group, const GroupMaterial& m,
              double material) {
  const RegionRecord& ground = state.m_regions[group.members.front()];
  const double pagePixels = static_cast<double>(state.ImageSize().Bounds().Area());
  const bool atLevelZero = ground.m_level == 0;
  if (atLevelZero && pagePixels <= m.ground) return true;
  if (atLevelZero && RoundHalfAway(state.Width() * kPageLikeShare * state.Height()) <= m.ground &&
      m.others + material < m.ground * kPageMembersShare)
    return true;
  if (EverythingLiesWellInside(state, group.members.front())) return true;
  return m.others <= AreaWellInside(state, group);
}

enum class RuleOutcome { kRejected, kByRuleA, kByRuleB };

// The rules for a picture of one material (photo or drawing) on background: much material, or
// little material on mostly background.
RuleOutcome ApplyMaterialRules(const ZoningState& state, const GroupMaterial& m, double withGround,
                               double material) {
  const double squareInch =
      static_cast<double>(std::int64_t{state.m_resolution.x} * state.m_resolution.y);
  const double rest = squareInch < 1 ? 0 : (m.all - withGround) / squareInch;
  const double share = Share(withGround, m.all);
  if (rest >= kLittleMaterialSquareInches) {
    if (share < kLeastMaterialShare) return RuleOutcome::kRejected;
    const bool loose = m.looseFill <= kMostLooseFill && m.fill <= kMostFill;
    const bool mostOfTheGround = material >= RoundHalfAway(kMostOfTheGround * m.ground);
    const bool littleBesideTheGround = m.others <= RoundHalfAway(kLittleOfTheGround * m.ground);
    return loose || mostOfTheGround || littleBesideTheGround ? RuleOutcome::kByRuleA
                                                             : RuleOutcome::kRejected;
  }
  return share >= kLeastMaterialShare && Share(m.background, m.all) >= kLeastBackgroundShare
             ? RuleOutcome::kByRuleB
             : RuleOutcome::kRejected;
}

enum class Merge { kNone, kPhoto, kDrawing };

struct Verdict {
  Merge merge = Merge::kNone;
  int outsideParent = 0;
};

// A group of the ground's own gray that is almost all photo (or drawing) and background, with
// little else.
Merge DecideSimilarGroup(const ZoningState& state, const GroupMaterial& m) {
  const double squareInch =
      static_cast<double>(std::int64_t{state.m_resolution.x} * state.m_resolution.y);
  const auto little = [&](double withGround) {
    return squareInch < 1 || (m.all - withGround) / squareInch < kLittleMaterialSquareInches;
  };
  if (!IsTextClean(m)) return Merge::kNone;
  if (Share(m.photoOrBackground, m.all) >= kLeastSimilarShare)
    return little(m.photoOrBackground) ? Merge::kPhoto : Merge::kNone;
  if (Share(m.drawingOrBackground, m.all) >= kLeastSimilarShare)
    return little(m.drawingOrBackground) ? Merge::kDrawing : Merge::kNone;
  return Merge::kNone;
}

Merge DecideGroup(const ZoningState& state, const BackgroundGroup& group, const GroupMaterial& m,
                  bool similar, int outsideParentCount) {
  if (outsideParentCount >= 2) return Merge::kNone;
  const bool heldByNone = outsideParentCount == 0;
  const double pagePixels = static_cast<double>(state.ImageSize().Bounds().Area());
  const double pageShare = pagePixels < 1 ? 1.0 : m.all / pagePixels;
  if (heldByNone && pageShare >= kMostPageShare) return Merge::kNone;
  if (similar) {
    const Merge merge = DecideSimilarGroup(state, m);
    if (merge != Merge::kNone) return merge;
  } else if (IsTextClean(m)) {
    const RuleOutcome photo = ApplyMaterialRules(state, m, m.photoOrBackground, m.photo);
    const bool meetsVetoes = photo == RuleOutcome::kByRuleA || heldByNone;
    if (photo != RuleOutcome::kRejected && !(meetsVetoes && IsVetoed(state, group, m, m.photo)))
      return Merge::kPhoto;
  }
  if (!IsTextClean(m)) return Merge::kNone;
  const RuleOutcome drawing = ApplyMaterialRules(state, m, m.drawingOrBackground, m.drawing);
  if (drawing == RuleOutcome::kByRuleB) return Merge::kDrawing;
  // Only rule b makes a drawing of it; rule a merges it as any other picture.
  if (drawing == RuleOutcome::kByRuleA && !IsVetoed(state, group, m, m.drawing))
    return Merge::kPhoto;
  return Merge::kNone;
}

ZoningStatus Judge(ZoningState& state, const BackgroundGroup& group, Verdict& verdict) {
  bool similar = false;
  if (IsOfTheGroundsGray(state, group, similar) == ZS_FAILED) return ZS_FAILED;
  const OutsideParents parents = FindOutsideParentsOfGroup(state, group);
  const GroupMaterial material = MeasureMaterial(state, group);
  verdict.merge = DecideGroup(state, group, material, similar, parents.count);
  verdict.outsideParent = parents.highest;
  return ZS_OK;
}

// ---- Merging.

// A group of background and sub-typed drawing or background only, nearly all of it background
// or photo, stays background.
RegionClass MergedType(const ZoningState& state, const BackgroundGroup& group, Merge merge) {
  const GroupMaterial m = MeasureMaterial(state, group);
  if (m.background == m.photoOrBackground &&
      m.background + m.drawingOrBackgroundSubTyped == m.all &&
      Share(m.photoOrBackground, m.all) >= kLeastMaterialShare)
    return RegionClass::BACKGROUND;
  return merge == Merge::kDrawing ? RegionClass::DRAWING : RegionClass::PHOTO;
}

// Gives the ground the group's union and returns where it stands once the others are gone.
ZoningStatus MergeInto(ZoningState& state, BackgroundGroup& group, const Verdict& verdict,
                       int& ground) {
  const RegionClass type = MergedType(state, group, verdict.merge);
  RegionRecord& region = state.m_regions[ground];
  region.m_outline = std::move(group.outline);
  region.ComputeBounds();
  if (!group.runs.IsEmpty()) region.m_runs = std::move(group.runs);
  region.m_area = RunShapeAreaInRows(region.m_runs, state.ImageSize(), region.m_box.Rows());
  state.m_status = region.BuildRunsAndHistograms(state.Planes());
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  region.m_isBackgroundLevel = false;
  region.m_isContainer = false;
  region.m_parent = verdict.outsideParent;
  region.m_partCount = 0;
  BoostClassScore(region.m_scores, kMergeConfidence, type);
  region.m_type = type;
  const std::vector<int> others(group.members.begin() + 1, group.members.end());
  std::vector<int> ascending = others;
  std::sort(ascending.begin(), ascending.end());
  ground = RemoveRegions(state, ascending, ground);
  return ZS_OK;
}

ZoningStatus GrowAndMerge(ZoningState& state, int& ground) {
  if (!MayGrowGroup(state, ground)) return ZS_OK;
  GrownGroup grown = GrowBackgroundGroup(state, ground);
  if (grown.status == ZS_FAILED) return ZS_FAILED;
  BackgroundGroup& group = grown.group;
  if (group.members.size() < 2) return ZS_OK;
  Verdict verdict;
  if (Judge(state, group, verdict) == ZS_FAILED) return ZS_FAILED;
  if (verdict.merge == Merge::kNone) return ZS_OK;
  return MergeInto(state, group, verdict, ground);
}

}  // namespace

ZoningStatus MergeBackgroundGroups(ZoningState& state) {
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (!state.m_regions[i].m_isBackgroundLevel) continue;
    if (GrowAndMerge(state, i) == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
