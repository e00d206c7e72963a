/*
 * Paints a region's runs into a window over its box, then splits them by the level map into paper,
 * left current, and ink, made foreground.
 */
#include "zoning/final/aligned/ink_window.h"

#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"

namespace vesparol::zoning {

bool HasInkWindow(const ZoningState& state, const RegionRecord& region) {
  return !region.m_box.IsEmpty() && !region.m_outline.empty() &&
         IsRegionIndex(state, region.m_parent);
}

Window InkWindow(const ZoningState& state, const RegionRecord& region, Label reference) {
  Window window(region.m_box, state.ImageSize(), kLabelBackground);
  PaintRunShapeWindow(window, region.m_runs, kLabelCurrent);
  // Needs the runs painted first, since it sorts the region's current pixels.
  MaskWindowByMap(window, state.m_levelMap, reference, kLabelForeground);
  return window;
}

}  // namespace vesparol::zoning
