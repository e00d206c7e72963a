// A block of text shows a peak for each line in the profile across its lines, and hardly any in the
// other. Each zone votes for the direction in which it has more, with its area and with its lines.

#include "imagelib/legacy/text/page_orientation.h"

#include <cstdint>

namespace vesparol::imagelib {
namespace {

struct Votes {
  std::int64_t area = 0;
  std::int64_t lines = 0;

  void Add(std::int64_t zoneArea, int zoneLines) {
    area += zoneArea;
    lines += zoneLines;
  }
};

}  // namespace

int DecidePageOrientation(std::span<const VardenmorComponent> zones) {
  Votes level;
  Votes sideways;
  for (const VardenmorComponent& zone : zones) {
    if (!zone.IsPlainText()) continue;
    if (zone.m_rowPeakCount > zone.m_columnPeakCount) {
      level.Add(zone.m_area, zone.m_rowPeakCount);
    } else if (zone.m_rowPeakCount < zone.m_columnPeakCount) {
      sideways.Add(zone.m_area, zone.m_columnPeakCount);
    }
  }
  const bool isSideways = sideways.area > level.area && sideways.lines > level.lines;
  return isSideways ? kSidewaysDegrees : kLevelDegrees;
}

}  // namespace vesparol::imagelib
