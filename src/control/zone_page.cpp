// The engine types every zone, but also keeps the page's background levels and zones it has
// excluded, and a zone of faint paper texture can pass for text; none of these is content. What
// remains decides the page's orientation and its box.

#include "control/zone_page.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "control/library_bridge.h"
#include "control/plausibility.h"
#include "services/log.h"
#include "services/log_switches.h"
#include "zoning/core/records.h"

namespace vesparol {
namespace {

using zoning::RegionClass;
using zoning::RegionRecord;

bool IsContentCandidate(const RegionRecord& zone) {
  return zone.m_type != RegionClass::BACKGROUND && !zone.m_excluded;
}

// `place` is the zone's index once the zones before it that go have gone.
bool IsUnwanted(const RegionRecord& zone, int place, const RgbImage& image) {
  if (!IsContentCandidate(zone)) return true;
  if (IsDetailedLogEnabled()) LogPrintf("Region %d", place);
  return IsBlankZone(image, ToPixelRect(zone.m_box), zone.m_type);
}

void RemoveGroupIds(std::vector<int>& groupIds, const std::vector<bool>& removed) {
  std::vector<int> kept;
  for (int i = 0; i < std::ssize(groupIds); ++i) {
    if (i >= std::ssize(removed) || !removed[i]) kept.push_back(groupIds[i]);
  }
  groupIds = std::move(kept);
}

const char* TypeWord(RegionClass type) {
  switch (type) {
    case RegionClass::JUNK:
      return "JUNK  ";
    case RegionClass::TEXT:
      return "TEXT  ";
    case RegionClass::PHOTO:
      return "PHOTO  ";
    case RegionClass::DRAWING:
      return "DRAWING  ";
    case RegionClass::TABLE:
      return "TABLE  ";
    case RegionClass::BACKGROUND:
      return "BACKGROUND  ";
    default:
      return "UNKNOWN";
  }
}

void LogZone(const RegionRecord& zone, int i) {
  const Box& box = zone.m_box;
  LogPrintf("\tRegion %d  l %d t %d r %d b %d\n\t%s  skew=%f  \n", i, box.x0, box.y0, box.x1,
            box.y1, TypeWord(zone.m_type), zone.m_skew);
}

}  // namespace

void RemoveUnwantedZones(zoning::ZoningState& state, const RgbImage& image) {
  const int count = static_cast<int>(state.m_regions.size());
  std::vector<bool> removed(count, false);
  int removedCount = 0;
  for (int i = 0; i < count; ++i) {
    removed[i] = IsUnwanted(state.m_regions[i], i - removedCount, image);
    if (removed[i]) ++removedCount;
  }
  if (removedCount == 0) return;
  zoning::RemoveEntriesFromList(state.m_regions, removed);
  RemoveGroupIds(state.m_groupIds, removed);
}

int OrientationFromZones(const zoning::ZoningState& state) {
  constexpr int kUpright = 0;
  constexpr int kTurned = 90;
  if (state.m_regions.empty()) return kUpright;

  // Text of either way must outweigh the other by a square inch to count.
  std::int64_t upright = 0;
  std::int64_t turned = 0;
  for (const RegionRecord& zone : state.m_regions) {
    if (zone.m_type != RegionClass::TEXT) continue;
    (zone.m_orientation == kUpright ? upright : turned) += zone.m_area;
  }
  const std::int64_t squareInch =
      std::max<std::int64_t>(std::int64_t{state.m_resolution.x} * state.m_resolution.y, 1);
  const int orientation =
      upright + turned > squareInch && upright < turned - squareInch ? kTurned : kUpright;
  LogPrintf("Orientation %d", orientation);
  return orientation;
}

std::optional<ZonedPage> BoundingBoxFromScanBedAnalysis(const zoning::ZoningState& state) {
  LogLine("+++BoundingBoxFromScanBedAnalysis()");
  std::optional<Box> box;
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    const RegionRecord& zone = state.m_regions[i];
    if (!IsContentCandidate(zone)) continue;
    if (IsDetailedLogEnabled()) LogZone(zone, i);
    box = Union(box.value_or(zone.m_box), zone.m_box);
  }
  std::optional<ZonedPage> page;
  if (box) {
    page = ZonedPage{.box = *box, .skew = state.m_skew};
    LogPrintf("Skew %f", state.m_skew);
  }
  LogLine("---BoundingBoxFromScanbedAnalysis()");
  return page;
}

}  // namespace vesparol
