// Aligned grouping, the driver. Earlier stages often leave the words of one line, or the pieces of
// one vertical column of text, as regions of their own. Every top-level region that takes part is
// measured along the page's skewed rows and columns: its band over each, and the ink profile
// across that band, whose peaks are its lines. A region whose profile shows a single line is a
// seed that the merging grows along its band. The pieces merged into a seed's region leave the
// list afterwards.

#include "zoning/final/aligned/aligned_regions.h"

#include <iterator>
#include <vector>

#include "zoning/final/aligned/aligned_merge.h"
#include "zoning/final/aligned/line_measures.h"
#include "zoning/final/aligned/region_lines.h"

namespace vesparol::zoning {
namespace {

// Of every set only its first region stays: the one that took the merged shape, unless a later
// set drew that one away.
std::vector<bool> MergedPieces(const AlignedMeasures& measures) {
  std::vector<bool> removed(measures.size(), false);
  std::vector<int> firstOfSet;
  for (int i = 0; i < std::ssize(measures); ++i) {
    const int set = measures[i].groupId;
    if (set < 0) continue;
    if (set >= std::ssize(firstOfSet)) firstOfSet.resize(set + 1, kNone);
    if (firstOfSet[set] == kNone) {
      firstOfSet[set] = i;
    } else {
      removed[i] = true;
    }
  }
  return removed;
}

void RemoveMergedPieces(ZoningState& state, const AlignedMeasures& measures) {
  const std::vector<bool> removed = MergedPieces(measures);
  std::vector<int> keptIds;
  for (int j = 0; j < std::ssize(state.m_groupIds); ++j) {
    if (j >= std::ssize(removed) || !removed[j]) keptIds.push_back(state.m_groupIds[j]);
  }
  RemoveEntriesFromList(state.m_regions, removed);
  state.m_groupIds = std::move(keptIds);
}

}  // namespace

ZoningStatus GroupAlignedRegions(ZoningState& state) {
  if (state.ImageSize().IsEmpty() || state.m_regions.empty()) return ZS_OK;
  AlignedMeasures measures = MeasureAlignedLines(state);
  state.m_status = MergeAlignedRegions(state, measures);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  RemoveMergedPieces(state, measures);
  return ZS_OK;
}

}  // namespace vesparol::zoning
