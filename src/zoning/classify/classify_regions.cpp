// The third stage runs its steps in a fixed order, each on the results of the ones before: the
// scores are cleared, four passes add one unit of evidence each to the regions they judge, the
// best classes give the first types, which the table detection reads, and the background regions
// are decided last. Only a failed step stops the stage; an empty result is no reason to.

#include "zoning/classify/classify_regions.h"

#include <array>

#include "zoning/classify/background/background_regions.h"
#include "zoning/classify/common/best_class.h"
#include "zoning/classify/geometry/geometry_scoring.h"
#include "zoning/classify/histograms/histogram_scoring.h"
#include "zoning/classify/table_groups.h"
#include "zoning/classify/text/text_derived.h"
#include "zoning/classify/text/text_line_scoring.h"
#include "zoning/core/region_groups.h"

namespace vesparol::zoning {
namespace {

using Step = ZoningStatus (*)(ZoningState&);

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

}  // namespace vesparol::zoning
