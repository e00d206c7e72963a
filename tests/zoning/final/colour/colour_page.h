// Colour pages for the colour tests: white paper at a chosen resolution, with the level map of a
// first stage in which every pixel lies at level 0.

#pragma once

#include <vector>

#include "support/drawn_map.h"
#include "zoning/core/state.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {

inline ZoningState ColourPage(Size size, int dpi) {
  ZoningState state;
  state.m_bitsPerPixel = kColourBitsPerPixel;
  state.m_resolution = {dpi, dpi};
  state.m_gray = ByteMap(size, 255);
  for (ByteMap& plane : state.m_planes) plane = ByteMap(size, 255);
  state.m_levelMap = ByteMap(size, 0);
  state.m_levelCount = kLevelCount;
  return state;
}

// Appends a root region covering the box and returns its index.
inline int AddBoxRegion(ZoningState& state, const Box& box) {
  RegionRecord region;
  region.ReplaceShape(test::BoxShape(box));
  region.m_parent = static_cast<int>(state.m_regions.size());
  state.m_regions.push_back(region);
  return region.m_parent;
}

constexpr Colour kMidGray{128, 128, 128, 128};
constexpr Colour kRed{200, 40, 40, 83};

}  // namespace vesparol::zoning
