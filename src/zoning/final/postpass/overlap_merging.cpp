// After every other pass zones may still share pixels. Walking the list, each zone takes in the
// first overlapping zone no larger than itself and looks again from the start with its grown
// shape, so that no two kept zones overlap once its turn has passed. A zone that grows later can
// still come to overlap a larger one whose turn is over; that pair stays.
//
// The merged type ranks the groups text, table, drawing, photo and any other class: of the two
// groups present, the later one wins only with strictly more pixels. The survivor's area already
// counts the absorbed zone's pixels, so its type stays unless both covered the same pixels.

#include "zoning/final/postpass/overlap_merging.h"

#include <array>
#include <iterator>

#include "regiontoolkit/shape_sets.h"
#include "zoning/core/region_box_index.h"
#include "zoning/final/common/retyping.h"
#include "zoning/final/postpass/zone_absorption.h"

namespace vesparol::zoning {
namespace {

constexpr int kOtherGroup = 4;

int TypeGroup(RegionClass type) {
  switch (type) {
    case RegionClass::TEXT:
      return 0;
    case RegionClass::TABLE:
      return 1;
    case RegionClass::DRAWING:
      return 2;
    case RegionClass::PHOTO:
      return 3;
    default:
      return kOtherGroup;
  }
}

bool TakesPart(const RegionRecord& region) {
  return !region.m_excluded && region.m_type != RegionClass::BACKGROUND;
}

bool SharesPixels(const RegionRecord& candidate, const RegionRecord& region) {
  return BoxesOverlap(candidate.m_box, region.m_box) &&
         MeasureRunShapeOverlap(candidate, region) >= 1;
}

// The first in list order; only regions whose boxes overlap the zone's can share its pixels.
int FindOverlappingZone(const ZoningState& state, int i, RegionBoxIndex& boxes) {
  const RegionRecord& region = state.m_regions[i];
  for (const int j : boxes.Overlapping(state.m_regions, region.m_box)) {
    const RegionRecord& candidate = state.m_regions[j];
    if (j != i && TakesPart(candidate) && candidate.m_area <= region.m_area &&
        SharesPixels(candidate, region)) {
      return j;
    }
  }
  return kNone;
}

[[nodiscard]] ZoningStatus AbsorbOverlappingZone(ZoningState& state, int i, int j) {
  state.m_regions[j].m_excluded = true;
  const RegionClass absorbedType = state.m_regions[j].m_type;
  const std::int64_t absorbedArea = state.m_regions[j].m_area;
  state.m_status = AbsorbZone(state, i, j);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  RegionRecord& region = state.m_regions[i];
  if (region.m_type != absorbedType) {
    RetypeRegion(region, MergedZoneType(region.m_type, region.m_area, absorbedType, absorbedArea));
  }
  return ZS_OK;
}

}  // namespace

RegionClass MergedZoneType(RegionClass into, std::int64_t intoArea, RegionClass absorbed,
                           std::int64_t absorbedArea) {
  const int intoGroup = TypeGroup(into);
  const int absorbedGroup = TypeGroup(absorbed);
  if (intoGroup == absorbedGroup) return intoArea < absorbedArea ? absorbed : into;
  std::array<std::int64_t, kOtherGroup + 1> sums{};
  sums[intoGroup] += intoArea;
  sums[absorbedGroup] += absorbedArea;
  // Without a pixel on one side there is nothing to weigh against the survivor.
  if (sums[intoGroup] < 1 || sums[absorbedGroup] < 1) return into;
  const bool intoRanksFirst = intoGroup < absorbedGroup;
  const RegionClass first = intoRanksFirst ? into : absorbed;
  const RegionClass later = intoRanksFirst ? absorbed : into;
  return sums[TypeGroup(first)] < sums[TypeGroup(later)] ? later : first;
}

ZoningStatus MergeOverlappingZones(ZoningState& state) {
  RegionBoxIndex boxes;
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (!TakesPart(state.m_regions[i])) continue;
    // Every absorption excludes a zone, so the search ends. It grows the absorbing zone's box,
    // so the boxes are filed again.
    for (int j = FindOverlappingZone(state, i, boxes); j != kNone;
         j = FindOverlappingZone(state, i, boxes)) {
      if (AbsorbOverlappingZone(state, i, j) == ZS_FAILED) return ZS_FAILED;
      boxes.Forget();
    }
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
