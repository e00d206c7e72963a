// Checks that hold for the regions of any zoned page, whatever was drawn on it.

#pragma once

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "zoning/core/records.h"

namespace vesparol::zoning {

// Whether the region's own runs cover the pixel, not only its box.
inline bool HoldsPixel(const RegionRecord& region, int x, int y) {
  if (y < region.m_box.y0 || y >= region.m_box.y1 || region.m_runs.IsEmpty()) return false;
  return std::ranges::any_of(region.m_runs.Row(y),
                             [&](const Range& run) { return x >= run.start && x < run.end; });
}

// A whole run of the engine leaves every region a parent, which the first stages need not.
enum class ParentRule { kMayBeNone, kRequired };

// Parents, links and containers name regions of the list, or none.
inline void ExpectLinksInRange(const std::vector<RegionRecord>& regions,
                               ParentRule parentRule = ParentRule::kMayBeNone) {
  const int count = static_cast<int>(regions.size());
  const auto inList = [&](int index) { return index >= 0 && index < count; };
  const auto valid = [&](int index) { return index == kNone || inList(index); };
  for (int i = 0; i < count; ++i) {
    const int parent = regions[i].m_parent;
    EXPECT_TRUE(parentRule == ParentRule::kRequired ? inList(parent) : valid(parent))
        << "region " << i;
    EXPECT_TRUE(valid(regions[i].m_link)) << "region " << i;
    EXPECT_TRUE(valid(regions[i].m_container)) << "region " << i;
  }
}

}  // namespace vesparol::zoning
