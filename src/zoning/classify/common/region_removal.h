// Regions leave the list in one way only, so that the group ids of the grouped regions at its head
// keep naming the same regions.

#pragma once

#include <vector>

#include "zoning/core/records.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// Takes region i out of the list and its entry out of the group ids, if it has one.
inline void RemoveRegion(ZoningState& state, int i) {
  if (i < 0 || i >= std::ssize(state.m_regions)) return;
  if (i < std::ssize(state.m_groupIds)) state.m_groupIds.erase(state.m_groupIds.begin() + i);
  RemoveFromList(state.m_regions, i);
}

// Takes out the regions of `ascending`, indexes of the list as it stands, from the first on, and
// returns where `kept` stands afterwards. `kept` must not be among them.
inline int RemoveRegions(ZoningState& state, const std::vector<int>& ascending, int kept) {
  int removed = 0;
  int keptAfter = kept;
  for (const int index : ascending) {
    RemoveRegion(state, index - removed);
    if (index < kept) --keptAfter;
    ++removed;
  }
  return keptAfter;
}

}  // namespace vesparol::zoning
