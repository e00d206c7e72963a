#include "imagelib/imagelib.h"

#include "imagelib/core/entry_guard.h"
#include "imagelib/finders/common/reshaping.h"
#include "imagelib/legacy/legacy_zoning.h"

namespace vesparol::imagelib {

VardenmorStatus VardenmorPerformAnalysis(VardenmorContext& context) noexcept {
  if (context.m_dpi < 1) return VS_BAD_RESOLUTION;
  return Guarded([&] { return RunLegacyZoning(context); });
}

VardenmorStatus VardenmorRectangularizePolygonRegionFromBBox(ShapeRecord& record, const Box& box,
                                                             Size image) noexcept {
  return Guarded([&] { return RectangularizeRegion(record, box, image); });
}

}  // namespace vesparol::imagelib
