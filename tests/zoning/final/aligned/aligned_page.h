// A white page at 75 dpi for aligned grouping: a background region at index 0, on level 0, is the
// parent of the regions added; ink is drawn into the level map as the darkest level.

#pragma once

#include <iterator>

#include "support/drawn_map.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

inline constexpr Size kAlignedPage{300, 200};

inline ZoningState AlignedPage() {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kAlignedPage, 255);
  state.m_levelMap = ByteMap(kAlignedPage, 0);
  state.m_levelCount = kLevelCount;
  RegionRecord page;
  page.ReplaceShape(test::BoxShape(kAlignedPage.Bounds()));
  page.m_type = RegionClass::BACKGROUND;
  state.m_regions.push_back(page);
  return state;
}

// Its index.
inline int AddRegion(ZoningState& state, const Box& box, RegionClass type = RegionClass::TEXT,
                     int parent = 0) {
  RegionRecord region;
  region.ReplaceShape(test::BoxShape(box));
  region.m_type = type;
  region.m_parent = parent;
  state.m_regions.push_back(region);
  return static_cast<int>(std::ssize(state.m_regions)) - 1;
}

// Every `period`-th column of the box from its left side, `width` columns wide.
inline void Ink(ZoningState& state, const Box& box, int period = 1, int width = 1) {
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      if ((x - box.x0) % period >= width) continue;
      state.m_levelMap.At(x, y) = 255;
      state.m_gray.At(x, y) = 0;
    }
  }
}

}  // namespace vesparol::zoning
