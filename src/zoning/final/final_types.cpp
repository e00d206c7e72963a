// The fourth stage runs as a table. Every region first takes its best enabled class; the layout
// passes then regroup the regions by type, each on what the ones before it left, and the
// hierarchy is settled last. A region zoned again on its own crop is no page: it is typed and
// finalised, and none of the layout passes runs on it.

#include "zoning/final/final_types.h"

#include <array>
#include <optional>

#include "zoning/classify/common/best_class.h"
#include "zoning/classify/common/region_removal.h"
#include "zoning/final/aligned/aligned_regions.h"
#include "zoning/final/hierarchy/hierarchy.h"
#include "zoning/final/layout/covered_regions.h"
#include "zoning/final/layout/fill_and_grow.h"
#include "zoning/final/layout/picture_absorption.h"
#include "zoning/final/layout/table_absorption.h"
#include "zoning/final/layout/text_rectangles.h"
#include "zoning/final/split/rectangle_split.h"
#include "zoning/final/split/split_drawings.h"
#include "zoning/final/text/reshaping.h"
#include "zoning/final/text/similar_text.h"
#include "zoning/final/text/text_grouping.h"

namespace vesparol::zoning {
namespace {

// The final choice may give any class; earlier ones win ties.
constexpr std::array<RegionClass, kClassCount> kFinalClasses{
    RegionClass::JUNK,       RegionClass::TEXT,        RegionClass::PHOTO,
    RegionClass::DRAWING,    RegionClass::HANDWRITING, RegionClass::CARTOON,
    RegionClass::TABLE,      RegionClass::GRAPH,       RegionClass::BUSINESSGRAPHIC,
    RegionClass::BACKGROUND, RegionClass::EQUATION};

constexpr int kGateCount = 3;  // One for each PassGate.

// A pass that joins regions needs at least this many.
constexpr int kLeastRegionsToJoin = 2;

constexpr std::array<LayoutPass, 12> kLayoutPasses{{
    {GroupTextRegions, PassGate::kTextGroups},
    {MergeSimilarTextRegions, PassGate::kTextGroups},
    {AbsorbIntoPictureRegions, PassGate::kAlways},
    {ReshapeTextLikeRegions, PassGate::kAlways},
    {AbsorbIntoTables, PassGate::kAlways},
    {RefineSplitDrawings, PassGate::kAlways},
    {DemoteCoveredRegions, PassGate::kAlways},
    {DropJunkRegions, PassGate::kAlways},
    {GroupAlignedRegions, PassGate::kAlignedGroups},
    {AbsorbIntoTextRectangles, PassGate::kAlignedGroups},
    {SplitTextTableRectangles, PassGate::kAlignedGroups},
    {FillAndGrowRegions, PassGate::kAlways},
}};

class Gates {
 public:
  bool Open(const ZoningState& state, PassGate gate) {
    if (gate == PassGate::kAlways) return true;
    std::optional<bool>& decided = m_decided[static_cast<int>(gate)];
    if (!decided) decided = std::ssize(state.m_regions) >= kLeastRegionsToJoin;
    return *decided;
  }

 private:
  std::array<std::optional<bool>, kGateCount> m_decided{};
};

// A JUNK region stays, excluded, only under a background that is its own root, or under none.
bool IsRemovableJunk(const ZoningState& state, int i) {
  const RegionRecord& region = state.m_regions[i];
  if (region.m_type != RegionClass::JUNK) return false;
  const int parent = region.m_parent;
  if (!IsRegionIndex(state, parent)) return false;
  const RegionRecord& holder = state.m_regions[parent];
  return holder.m_type != RegionClass::BACKGROUND || holder.m_parent != parent;
}

}  // namespace

ZoningStatus FinalizeRegionTypes(ZoningState& state) {
  AssignFinalTypes(state);
  if (!state.m_noSubZoning && RunLayoutPasses(state, kLayoutPasses) == ZS_FAILED) return ZS_FAILED;
  state.m_status = FinalizeRegionHierarchy(state);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  return ZS_OK;
}

ZoningStatus RunLayoutPasses(ZoningState& state, std::span<const LayoutPass> passes) {
  Gates gates;
  for (const LayoutPass& pass : passes) {
    if (!gates.Open(state, pass.gate)) continue;
    state.m_status = pass.run(state);
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

void AssignFinalTypes(ZoningState& state) {
  for (RegionRecord& region : state.m_regions) {
    region.m_type = BestEnabledClass(region.m_scores, state.m_flagSet, kFinalClasses);
  }
}

// A removal renumbers the parents, and can make a background its own root, so each region is
// judged as the removals before it left the list. The group ids stay in step with it.
ZoningStatus DropJunkRegions(ZoningState& state) {
  for (RegionRecord& region : state.m_regions) {
    if (region.m_type == RegionClass::JUNK) region.m_excluded = true;
  }
  for (int i = 0; i < std::ssize(state.m_regions);) {
    if (IsRemovableJunk(state, i)) {
      RemoveRegion(state, i);
    } else {
      ++i;
    }
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
