// Pages of box regions for the text-grouping tests: a white page at 75 dpi, where an inch is 75
// pixels, with a background root at index 0.

#pragma once

#include <vector>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/scan_conversion.h"
#include "zoning/core/state.h"

namespace vesparol::zoning::test {

inline constexpr Size kGroupingPage{200, 200};

inline int AddRegion(ZoningState& state, const Box& box, RegionClass type, int parent) {
  RegionRecord region;
  region.m_outline = BoxOutline(box);
  region.m_runs = ScanConvertPolygon(region.m_outline, state.Height());
  region.m_box = box;
  region.m_area = box.Area();
  region.m_type = type;
  region.m_scores[type] = 1;
  region.m_fromText = type == RegionClass::TEXT;
  region.m_textSize = kNoTextSize;
  const int index = static_cast<int>(state.m_regions.size());
  region.m_parent = parent == kNone ? index : parent;
  state.m_regions.push_back(region);
  return index;
}

// Everything else lies under the page's background at index 0.
inline ZoningState GroupingPage() {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kGroupingPage, 255);
  state.m_flagSet = ALL_CLASS_FLAGS;
  AddRegion(state, kGroupingPage.Bounds(), RegionClass::BACKGROUND, kNone);
  return state;
}

inline int AddText(ZoningState& state, const Box& box, int textSize, int lines = 1,
                   int parent = 0) {
  const int index = AddRegion(state, box, RegionClass::TEXT, parent);
  state.m_regions[index].m_textSize = textSize;
  state.m_regions[index].m_partCount = lines;
  return index;
}

inline std::vector<int> Marked(const std::vector<bool>& group) {
  std::vector<int> marked;
  for (int j = 0; j < static_cast<int>(group.size()); ++j) {
    if (group[j]) marked.push_back(j);
  }
  return marked;
}

}  // namespace vesparol::zoning::test
