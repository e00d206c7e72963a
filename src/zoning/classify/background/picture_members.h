// What the members of a picture on a ground tell beyond their classes: how loosely they fill
// their boxes, as scattered pieces of a photo or a drawing do, and which parents outside the
// ground hold any of them.

#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "zoning/core/state.h"

namespace vesparol::zoning {

// Fill sums of less weight than this say nothing.
inline constexpr double kLeastFillWeight = 1e-6;

// How much of a box its region fills; a region without a box fills it.
double BoxFill(const RegionRecord& region);

// The area-weighted box fill of the members that pass; with no weight, the fill of the last of
// them, or 0.
template <typename Pass>
double WeightedFill(const ZoningState& state, const std::vector<int>& members, Pass pass) {
  double weighted = 0;
  double weight = 0;
  double last = 0;
  for (const int j : members) {
    const RegionRecord& region = state.m_regions[j];
    if (!pass(region)) continue;
    last = BoxFill(region);
    weighted += last * region.m_area;
    weight += region.m_area;
  }
  return weight > kLeastFillWeight ? weighted / weight : last;
}

struct OutsideParents {
  int count = 0;
  int highest = 0;  // The highest index among them; 0 without any.
};

// The parents of the members other than the ground itself and the regions `excluded` names.
template <typename Excluded>
OutsideParents FindOutsideParents(const ZoningState& state, int ground,
                                  const std::vector<int>& members, Excluded excluded) {
  std::vector<bool> counted(state.m_regions.size(), false);
  OutsideParents parents;
  for (const int j : members) {
    const int parent = state.m_regions[j].m_parent;
    if (!IsRegionIndex(state, parent) || parent == ground || excluded(parent) || counted[parent])
      continue;
    counted[parent] = true;
    ++parents.count;
    parents.highest = std::max(parents.highest, parent);
  }
  return parents;
}

}  // namespace vesparol::zoning
