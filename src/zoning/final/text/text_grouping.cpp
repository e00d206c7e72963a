// Text grouping takes each text region in turn as a seed and looks for the regions that belong
// to its text: first those its shape swallows, then the blocks stacked with it in its column.
// The group is fitted to the region hierarchy and merged into a new text region at the end of
// the list; the seed and its members stay behind, excluded. Only the regions present when the
// pass starts are seeds, and records below that count never move, since merges only append; a
// merged region may still be swallowed or chained by a later seed.
//
// Afterwards text containers whose holes hold only their own letters are filled, text lying
// wholly on other text goes into it, and text outlines become rectangles at their skew.

#include "zoning/final/text/text_grouping.h"

#include <iterator>
#include <optional>
#include <vector>

#include "zoning/final/text/column_chaining.h"
#include "zoning/final/text/group_merging.h"
#include "zoning/final/text/overlap_search.h"
#include "zoning/final/text/text_containers.h"

namespace vesparol::zoning {
namespace {

bool IsSeed(const RegionRecord& region) {
  return region.m_type == RegionClass::TEXT && !region.m_excluded && !region.m_box.IsEmpty();
}

// What the searches file about the region list, kept from one seed to the next: a merge appends
// its region and changes no other region's box or outline.
struct SearchFiles {
  RegionBoxIndex boxes;
  ColumnBounds bounds;
};

// The marks of the group found for the seed, its own mark set; nothing when none was found.
std::optional<std::vector<bool>> FindGroup(const ZoningState& state, int seed, SearchFiles& files) {
  std::vector<bool> group(state.m_regions.size(), false);
  group[seed] = true;
  if (FindOverlapGroup(state, seed, group, files.boxes) ||
      ChainTextColumn(state, seed, group, files.bounds)) {
    return group;
  }
  return std::nullopt;
}

using ClosingStep = ZoningStatus (*)(ZoningState&);
constexpr ClosingStep kClosingSteps[] = {RebuildTextContainers, RemoveNestedText,
                                         StraightenTextRectangles};

}  // namespace

ZoningStatus GroupTextRegions(ZoningState& state) {
  const int entryCount = static_cast<int>(std::ssize(state.m_regions));
  SearchFiles files;
  for (int seed = 0; seed < entryCount; ++seed) {
    if (!IsSeed(state.m_regions[seed])) continue;
    std::optional<std::vector<bool>> group = FindGroup(state, seed, files);
    if (!group) continue;
    ResolveTextGroup(state, seed, entryCount, *group);
    state.m_status = MergeGroupedText(state, seed, *group);
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
  }
  for (const ClosingStep step : kClosingSteps) {
    state.m_status = step(state);
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
