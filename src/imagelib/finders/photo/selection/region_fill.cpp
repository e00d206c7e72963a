/*
 * Tests each candidate alone against the bed before the survivors are compared, so a large
 * rectangle over bare bed cannot oust a smaller one that fits.
 */
#include "imagelib/finders/photo/selection/region_fill.h"

#include <vector>

#include "imagelib/core/areas.h"
#include "imagelib/finders/common/overlap.h"
#include "imagelib/finders/photo/core/photo_regions.h"
#include "regiontoolkit/shape_counts.h"

namespace vesparol::imagelib {
namespace {

constexpr double kMaxBedSquareInches = 1.0;

}  // namespace

void MeasureRegionFill(VardenmorContext& context, const LabelMap& items) {
  const int maxBedPixels = AreaInPixels(kMaxBedSquareInches, context.m_dpi);
  std::erase_if(context.m_regions, [&](const VardenmorRegion& region) {
    // The limit does not grow with the region, and a count equal to it still passes.
    return CountRunShapeValue(items, region, kLabelBackground) > maxBedPixels;
  });
  DropWorseOfOverlapping(context.m_regions, [](const ShapeRecord& a, const ShapeRecord& b) {
    return a.m_area < b.m_area;
  });
  DescribeRegions(context);
}

}  // namespace vesparol::imagelib
