// Text may always take its rectangle as long as that touches no other region. A picture has to be
// nearly rectangular already, but may then swallow the crumbs that broke off its light parts.

#include "imagelib/core/region_squaring.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "imagelib/core/box_index.h"
#include "imagelib/core/regions.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/skew_frame.h"

namespace vesparol::imagelib {
namespace {

// Both are shares of the rectangle.
constexpr double kMinFilledShare = 0.9;
constexpr double kMaxSwallowedShare = 0.05;

bool WantsSquaring(const VardenmorRegion& region) {
  return !region.HasRectangleOutline() && region.m_type != VardenmorClass::JUNK &&
         region.m_type != VardenmorClass::TABLE;
}

// The regions that the one at `index` swallows by becoming `rectangle`; nothing when it may not.
std::optional<std::vector<int>> ClaimRectangle(const ShapeRecord& rectangle, int index,
                                               std::span<const VardenmorRegion> regions,
                                               const BoxIndex& boxes) {
  const bool isText = regions[index].m_type == VardenmorClass::TEXT;
  if (!isText && Share(regions[index].m_area, rectangle.m_area) < kMinFilledShare) {
    return std::nullopt;
  }

  std::vector<int> swallowed;
  std::int64_t swallowedArea = 0;
  for (const int i : boxes.Meeting(rectangle.m_box)) {
    if (i == index || regions[i].m_hidden) continue;
    const std::int64_t shared = CountSharedPixels(rectangle, regions[i]);
    if (shared == 0) continue;
    if (isText || shared < regions[i].m_area) return std::nullopt;
    swallowed.push_back(i);
    swallowedArea += regions[i].m_area;
  }
  if (Share(swallowedArea, rectangle.m_area) > kMaxSwallowedShare) return std::nullopt;
  return swallowed;
}

}  // namespace

VardenmorStatus SquareRegionsToSkew(VardenmorContext& context) {
  std::vector<VardenmorRegion>& regions = context.m_regions;
  const SkewFrame frame(context.m_Skew);
  const Size image = context.ImageSize();
  BoxIndex boxes(BoxesOf(regions));

  for (int index = 0; index < std::ssize(regions); ++index) {
    VardenmorRegion& region = regions[index];
    if (!WantsSquaring(region)) continue;
    std::optional<ShapeRecord> rectangle =
        ShapeFromOutline(frame.Rectangle(frame.Bounds(region.m_outline), image), image);
    if (!rectangle) return VS_FAILED;
    const auto swallowed = ClaimRectangle(*rectangle, index, regions, boxes);
    if (!swallowed) continue;

    for (const int other : *swallowed) regions[other].m_hidden = true;
    region.ReplaceShape(std::move(*rectangle));
    boxes.Replace(index, region.m_box);
    BuildRegionHistograms(region, context);
  }
  return VS_OK;
}

}  // namespace vesparol::imagelib
