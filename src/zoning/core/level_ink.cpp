/*
 * Paints a record's runs over a background window, then holds them against the level map, so that
 * pixels off the paper's code turn to foreground.
 */
#include "zoning/core/level_ink.h"

#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "zoning/core/level_map.h"

namespace vesparol::zoning {

bool CanMeasureInk(const ZoningState& state, const RegionRecord& region) {
  return !region.m_box.IsEmpty() && !region.m_outline.empty() &&
         IsRegionIndex(state, region.m_parent);
}

Window LevelInkWindow(const ZoningState& state, const ShapeRecord& record, Label paperCode) {
  Window window(record.m_box, state.ImageSize(), kLabelBackground);
  PaintRunShapeWindow(window, record.m_runs, kLabelCurrent);
  MaskWindowByMap(window, state.m_levelMap, paperCode, kLabelForeground);
  return window;
}

// Level 3 of 8 gives paper code 255 >> 2 = 63; a level outside 1 to the count gives 0, the code of
// pixels below no threshold.
Window OwnLevelInkWindow(const ZoningState& state, const RegionRecord& region) {
  return LevelInkWindow(state, region, LevelCode(region.m_level, state.m_levelCount));
}

}  // namespace vesparol::zoning
