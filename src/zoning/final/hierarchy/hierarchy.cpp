// Once the layout passes have merged, split and removed regions, parent links may name
// backgrounds that are no longer roots, or nothing. The hierarchy is settled in an order where
// each step reads what the one before it decided: one visible background becomes the main one
// and takes in the orphaned ones; depths are counted down from the structural regions (whole
// gray levels and containers), which stand at the top; a root background whose pixels meet every
// typed region outside its own subtree is flagged as the one underlying the page; and every region
// gets the histograms that the type refinement then reads.

#include "zoning/final/hierarchy/hierarchy.h"

#include <vector>

#include "regiontoolkit/shape_sets.h"
#include "zoning/classify/common/background_band.h"
#include "zoning/final/colour/region_colour.h"
#include "zoning/final/common/kept_background.h"
#include "zoning/final/hierarchy/histogram_types.h"

namespace vesparol::zoning {
namespace {

constexpr int kUnsetLevel = -1;

// The background that underlies every typed region outside its subtree.
constexpr int kUnderlyingBackground = 1;

bool IsStructural(const RegionRecord& region) {
  return region.m_isBackgroundLevel || region.m_isContainer;
}

bool IsWholePage(const ZoningState& state, const RegionRecord& region) {
  return region.m_box == state.ImageSize().Bounds();
}

// Of the regions that pass the test, the last one when no other has a larger area, else the first
// of the largest area.
template <typename Test>
int LargestRegion(const ZoningState& state, Test test) {
  int chosen = kNone;
  for (int i = std::ssize(state.m_regions) - 1; i >= 0 && chosen == kNone; --i) {
    if (test(i)) chosen = i;
  }
  if (chosen == kNone) return kNone;
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (test(i) && state.m_regions[i].m_area > state.m_regions[chosen].m_area) chosen = i;
  }
  return chosen;
}

int MainBackground(const ZoningState& state) {
  const auto candidate = [&](int i) { return IsKeptBackground(state.m_regions[i]); };
  const auto root = [&](int i) { return candidate(i) && state.m_regions[i].m_parent == i; };
  int rootCount = 0;
  int onlyRoot = kNone;
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (!root(i)) continue;
    ++rootCount;
    onlyRoot = i;
  }
  if (rootCount == 1) return onlyRoot;
  if (rootCount >= 2) {
    const int wholePage = LargestRegion(
        state, [&](int i) { return candidate(i) && IsWholePage(state, state.m_regions[i]); });
    if (wholePage != kNone) return wholePage;
  }
  return LargestRegion(state, candidate);
}

// A parent that can hand its level down: another region whose level is known.
bool HasUsableParent(const ZoningState& state, const std::vector<int>& levels, int i) {
  const int parent = state.m_regions[i].m_parent;
  return parent != i && IsRegionIndex(state, parent) && levels[parent] != kUnsetLevel;
}

// Sets, in list order, the unset levels of the regions of one kind below a usable parent; a level
// set early in the sweep counts for the regions after it. Tells whether it set any.
bool SweepLevels(const ZoningState& state, std::vector<int>& levels, bool structural) {
  bool setAny = false;
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (IsStructural(state.m_regions[i]) != structural || levels[i] != kUnsetLevel) continue;
    if (!HasUsableParent(state, levels, i)) continue;
    levels[i] = levels[state.m_regions[i].m_parent] + 1;
    setAny = true;
  }
  return setAny;
}

// The structural roots stand at the top; without any, every structural region does, and without
// structural regions every region is a root.
std::vector<int> TopLevels(const ZoningState& state) {
  std::vector<int> levels(state.m_regions.size(), kUnsetLevel);
  bool anyStructural = false;
  bool anyRoot = false;
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (!IsStructural(state.m_regions[i])) continue;
    anyStructural = true;
    if (state.m_regions[i].m_parent != i) continue;
    levels[i] = 0;
    anyRoot = true;
  }
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (!anyStructural || (!anyRoot && IsStructural(state.m_regions[i]))) levels[i] = 0;
  }
  return levels;
}

// Walks up from j's parent, no further than j's depth; j's direct parent is not i.
bool IsDescendantOf(const ZoningState& state, int j, int i) {
  int ancestor = state.m_regions[j].m_parent;
  for (int step = 0; step < state.m_regions[j].m_nestingLevel; ++step) {
    if (!IsRegionIndex(state, ancestor)) return false;
    ancestor = state.m_regions[ancestor].m_parent;
    if (ancestor == i) return true;
  }
  return false;
}

bool SharesAPixel(const RegionRecord& a, const RegionRecord& b) {
  return BoxesOverlap(a.m_box, b.m_box) && MeasureRunShapeOverlap(a, b) >= 1;
}

// Only JUNK and the background's own subtree are exempt.
bool UnderliesEveryRegion(const ZoningState& state, int i) {
  const RegionRecord& background = state.m_regions[i];
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& region = state.m_regions[j];
    if (j == i || region.m_type == RegionClass::JUNK || region.m_parent == i) continue;
    if (IsDescendantOf(state, j, i)) continue;
    if (!SharesAPixel(background, region)) return false;
  }
  return true;
}

// Excluded regions included: a region created by a pass may lack them.
ZoningStatus GiveEveryRegionHistograms(ZoningState& state) {
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    state.m_status = BuildMissingHistograms(state, i);
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

}  // namespace

ZoningStatus FinalizeRegionHierarchy(ZoningState& state) {
  for (int i = 0; i < std::ssize(state.m_regions); ++i) state.m_regions[i].m_index = i;
  ChooseMainBackground(state);
  ComputeNestingLevels(state);
  FlagBackgroundOverlaps(state);
  state.m_status = ClassifyRegionColour(state);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  if (GiveEveryRegionHistograms(state) == ZS_FAILED) return ZS_FAILED;
  state.m_status = RefineTypesByHistogram(state);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  state.m_status = RecomputePictureHistograms(state);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  return ZS_OK;
}

void ChooseMainBackground(ZoningState& state) {
  const int main = MainBackground(state);
  if (main == kNone) return;
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    RegionRecord& region = state.m_regions[i];
    if (i == main || !IsKeptBackground(region)) continue;
    if (!IsRegionIndex(state, region.m_parent) || region.m_parent == i) region.m_parent = main;
  }
}

// Each round of structural levels lets the other regions under them follow; it ends when a round
// sets nothing, so it takes at most as many rounds as there are structural regions.
void ComputeNestingLevels(ZoningState& state) {
  std::vector<int> levels = TopLevels(state);
  SweepLevels(state, levels, false);
  while (SweepLevels(state, levels, true)) SweepLevels(state, levels, false);
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    state.m_regions[i].m_nestingLevel = levels[i] == kUnsetLevel ? 0 : levels[i];
  }
}

void FlagBackgroundOverlaps(ZoningState& state) {
  for (RegionRecord& region : state.m_regions) {
    if (region.m_type == RegionClass::BACKGROUND) region.m_subType = 0;
  }
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    const RegionRecord& region = state.m_regions[i];
    if (region.m_type != RegionClass::BACKGROUND || region.m_nestingLevel > 0) continue;
    if (!UnderliesEveryRegion(state, i)) continue;
    state.m_regions[i].m_subType = kUnderlyingBackground;
    return;
  }
}

}  // namespace vesparol::zoning
