/*
 * Turns scored components into typed regions, then measures, colours and squares them. The
 * histograms come first because the colour decision reads them, and squaring comes last because it
 * changes shapes and measures the changed ones again. The status returned is that of the squaring,
 * the one step here that can report failure.
 */
#include "imagelib/core/regions.h"

#include <cstdint>
#include <iterator>
#include <numeric>
#include <vector>

#include "imagelib/core/region_colour.h"
#include "imagelib/core/region_squaring.h"
#include "regiontoolkit/shape_counts.h"

namespace vesparol::imagelib {
namespace {

std::vector<VardenmorRegion> TypedRegions(const VardenmorContext& context) {
  std::vector<VardenmorRegion> regions;
  regions.reserve(context.m_components.size());
  for (const VardenmorComponent& component : context.m_components) {
    VardenmorRegion& region = regions.emplace_back();
    // Copies the base part alone; the region's own fields keep their defaults, so one without
    // evidence stays TEXT.
    static_cast<VardenmorComponent&>(region) = component;
    // First, because normalising turns no evidence at all into a tie, which junk would win.
    region.SetTypeFromScores();
    region.NormalizeScores();
    region.m_Skew = context.m_Skew;
  }
  return regions;
}

}  // namespace

VardenmorStatus BuildRegions(VardenmorContext& context) {
  if (!context.m_components.empty()) context.m_regions = TypedRegions(context);
  for (VardenmorRegion& region : context.m_regions) {
    // The flag is only ever set here, so an existing region that was already hidden stays hidden.
    if (region.m_type == VardenmorClass::JUNK) region.m_hidden = true;
    BuildRegionHistograms(region, context);
  }
  ClassifyRegionColours(context);
  return SquareRegionsToSkew(context);
}

void BuildRegionHistograms(VardenmorRegion& region, const VardenmorContext& context) {
  region.m_histograms.clear();
  const bool hasShape =
      std::ssize(region.m_outline) >= kRectangleVertexCount && !region.m_runs.IsEmpty();
  // Leaves the histograms empty and m_area as it was.
  if (!hasShape || context.m_gray.IsEmpty()) return;

  const auto levels = [&](const ByteMap& plane) {
    return CountRunShapeLevels(plane, region.m_runs);
  };
  const LevelCounts gray = levels(context.m_gray);
  if (context.IsColour()) {
    const auto& [red, green, blue] = context.m_planes;
    // Gray has to stay in front, since PlaneHistograms skips the first entry.
    region.m_histograms = {gray, levels(red), levels(green), levels(blue)};
  } else {
    region.m_histograms = {gray};
  }
  // The area becomes the number of pixels counted, so that means and shares taken from these
  // histograms divide by the right total.
  region.m_area = std::accumulate(gray.begin(), gray.end(), std::int64_t{0});
}

}  // namespace vesparol::imagelib
