#include "zoning/core/stage1.h"

#include "zoning/core/cell_grid.h"
#include "zoning/core/image_input.h"
#include "zoning/core/level_map.h"
#include "zoning/core/level_thresholds.h"

namespace vesparol::zoning {

ZoningStatus RunStage1(ZoningState& state) {
  if (!HasPixelsAndResolution(state)) return ZS_OK;
  BuildLevelHistograms(state);
  BuildLevelMaps(state);
  BuildCellGrid(state);
  return ZS_OK;
}

}  // namespace vesparol::zoning
