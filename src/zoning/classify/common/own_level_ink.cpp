/*
 * Paints a region's runs over its box, then marks as ink the painted pixels whose level differs
 * from its own.
 */
#include "zoning/classify/common/own_level_ink.h"

#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "zoning/core/level_map.h"

namespace vesparol::zoning {

bool HasOwnLevelInk(const ZoningState& state, const RegionRecord& region) {
  return !region.m_box.IsEmpty() && !region.m_outline.empty() &&
         IsRegionIndex(state, region.m_parent);
}

Window OwnLevelInkWindow(const ZoningState& state, const RegionRecord& region) {
  Window window(region.m_box, state.ImageSize(), kLabelBackground);
  // The shape comes from m_runs, which must be built beforehand; HasOwnLevelInk looks at the
  // outline, not the runs.
  PaintRunShapeWindow(window, region.m_runs, kLabelCurrent);
  MaskWindowByMap(window, state.m_levelMap, LevelCode(region.m_level, state.m_levelCount),
                  kLabelForeground);
  return window;
}

}  // namespace vesparol::zoning
