// A region zoned again as a page of its own. A second state receives the crop of the region's box
// at the page's resolution, so that lengths in inches mean the same in both, and runs the four
// stages on it. It inherits the flag that forbids zoning again, which the container pass sets
// before it calls, so the nesting stops one level deep.
//
// The zones found on the crop come back in page coordinates. Those not wholly inside the region's
// outline are dropped; the others become its direct children, whatever hierarchy the second run
// gave them, and the region is excluded in their favour. Their histograms are dropped too: the
// second run trimmed those of pictures, so they no longer match the area, and the next reader
// counts them again. The kept zones are prepared aside and appended together, so the list is
// never left with part of them.

#include "zoning/final/containers/rezoning.h"

#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "zoning/core/image_input.h"
#include "zoning/core/polygon_predicates.h"
#include "zoning/core/records.h"

namespace vesparol::zoning {
namespace {

// Appending after the space is reserved must not fail half-way.
static_assert(std::is_nothrow_move_constructible_v<RegionRecord>);

// The stage at which regions exist to be zoned again.
constexpr int kRegionStage = 2;

struct Crop {
  Box box;
  bool outsideImage = false;  // Nothing of the box lies in the image.
};

Crop ClampToImage(const Box& box, Size image) {
  const Box clamped = Intersection(box, image.Bounds());
  return {clamped, clamped.IsEmpty()};
}

// The zones of the crop that lie inside the region's outline, in page coordinates, as children
// of the region.
std::vector<RegionRecord> ZonesInsideRegion(std::vector<RegionRecord> zones,
                                            const RegionRecord& region, int regionIndex,
                                            Point origin) {
  std::vector<RegionRecord> kept;
  for (RegionRecord& zone : zones) {
    zone.Translate(origin);
    if (!PolygonInsidePolygon(zone.m_outline, region.m_outline)) continue;
    zone.m_histograms.clear();
    zone.m_parent = regionIndex;
    zone.m_link = regionIndex;
    zone.m_container = regionIndex;
    zone.m_hasContainer = true;
    kept.push_back(std::move(zone));
  }
  return kept;
}

void AppendChildren(ZoningState& state, int regionIndex, std::vector<RegionRecord> children) {
  std::vector<RegionRecord>& regions = state.m_regions;
  regions.reserve(regions.size() + children.size());
  for (RegionRecord& child : children) regions.push_back(std::move(child));
  regions[regionIndex].m_excluded = !children.empty();
}

}  // namespace

RezoneOutcome RezoneRegion(ZoningState& state, RegionClassFlags flags, bool allowed,
                           int regionIndex, CropZoning zoneCrop) {
  state.m_flagSet = flags;
  if (!state.HasImage()) return {};
  if (state.m_stage < kRegionStage) allowed = false;
  if (!allowed || !IsRegionIndex(state, regionIndex)) return {ZS_OK, true};
  const RegionRecord& region = state.m_regions[regionIndex];
  if (region.m_box.IsEmpty()) return {};
  const Crop crop = ClampToImage(region.m_box, state.ImageSize());
  if (crop.outsideImage) return {ZS_OK, true};

  ZoningState nested;
  nested.m_flagSet = flags;
  nested.m_noSubZoning = state.m_noSubZoning;
  SetImageFromRegion(nested, region, state);
  if (zoneCrop != nullptr) {
    state.m_status = zoneCrop(nested);
    if (state.m_status == ZS_FAILED) return {ZS_FAILED};
  }
  if (nested.m_regions.empty()) return {ZS_OK, true};

  std::vector<RegionRecord> children =
      ZonesInsideRegion(std::move(nested.m_regions), region, regionIndex, crop.box.Origin());
  AppendChildren(state, regionIndex, std::move(children));
  return {ZS_OK, true};
}

}  // namespace vesparol::zoning
