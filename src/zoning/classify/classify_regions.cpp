// The third stage runs its steps in a fixed order, each on the results of the ones before: the
// scores are cleared, four passes add one unit of evidence each to the regions they judge, the
// best classes give the first types, which the table detection reads, and the background regions
// are decided last. Only a failed step stops the stage; an empty result is no reason to.

#include "zoning/classify/classify_regions.h"

#include <array>

#include "zoning/classify/background_regions.h"
#include "zoning/classify/geometry_scoring.h"
#include "zoning/classify/histogram_scoring.h"
#include "zoning/classify/table_groups.h"
#include "zoning/classify/text_derived.h"
#include "zoning/classify/text_line_scoring.h"
#include "zoning/core/region_groups.h"

namespace vesparol::zoning {
namespace {

using Step = ZoningStatus (*)(ZoningState&);

// The classes the first choice may give, in the order in which they win ties.
constexpr std::array<RegionClass, 6> kFirstChoiceClasses{
    RegionClass::JUNK,    RegionClass::TEXT,        RegionClass::PHOTO,
    RegionClass::DRAWING, RegionClass::HANDWRITING, RegionClass::BACKGROUND};

constexpr std::array<Step, 4> kScoringPasses{ScoreRegionGeometry, ScoreTextLines,
                                             ScoreRegionHistograms, ScoreTextDerivedRegions};

// Grouping and tables look at the whole page, which a region zoned again is not.
constexpr std::array<Step, 2> kTableSteps{GroupRegions, DetectTableGroups};

// Stores the status, as every step does, and tells whether the stage must stop.
bool Fails(ZoningState& state, Step step) {
  state.m_status = step(state);
  return state.m_status == ZS_FAILED;
}

template <std::size_t N>
bool AnyFails(ZoningState& state, const std::array<Step, N>& steps) {
  for (const Step step : steps) {
    if (Fails(state, step)) return true;
  }
  return false;
}

}  // namespace

ZoningStatus ClassifyRegions(ZoningState& state, SubZoneContainersStep subZoneContainers) {
  if (!state.m_noSubZoning && subZoneContainers != nullptr && Fails(state, subZoneContainers)) {
    return ZS_FAILED;
  }
  for (RegionRecord& region : state.m_regions) region.m_scores.Clear();
  if (AnyFails(state, kScoringPasses)) return ZS_FAILED;
  AssignBestClasses(state);
  if (!state.m_noSubZoning && AnyFails(state, kTableSteps)) return ZS_FAILED;
  if (Fails(state, ResolveBackgroundRegions)) return ZS_FAILED;
  for (RegionRecord& region : state.m_regions) region.m_scores.Normalize();
  return ZS_OK;
}

void AssignBestClasses(ZoningState& state) {
  for (RegionRecord& region : state.m_regions) {
    region.m_type = BestEnabledClass(region.m_scores, state.m_flagSet, kFirstChoiceClasses);
  }
}

RegionClass BestEnabledClass(const ClassScores& scores, RegionClassFlags enabled,
                             std::span<const RegionClass> candidates) {
  bool chosen = false;
  RegionClass best = RegionClass::BACKGROUND;
  for (const RegionClass type : candidates) {
    if ((enabled & FlagOf(type)) == 0) continue;
    if (!chosen || scores[type] > scores[best]) best = type;
    chosen = true;
  }
  return best;
}

}  // namespace vesparol::zoning
