// Clusters grow only across their lines, so a line with none above or below it is still in words.
// Each of those looks along its own middle, for about the width of a space, for more of its size.

#include "imagelib/legacy/text/single_line_zones.h"

#include <span>
#include <utility>
#include <vector>

#include "imagelib/legacy/text/clusters.h"
#include "imagelib/legacy/text/page_orientation.h"
#include "imagelib/legacy/text/text_zones.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kReachLineHeights = 0.7;

// Their boxes are those in the image, not in the page's frame.
std::vector<TextCluster> FindSingleLines(std::span<const VardenmorComponent> zones, Axis lines) {
  std::vector<TextCluster> singles;
  for (int i = 0; i < std::ssize(zones); ++i) {
    const VardenmorComponent& zone = zones[i];
    const int lineCount = lines == Axis::kRows ? zone.m_rowPeakCount : zone.m_columnPeakCount;
    if (!zone.IsPlainText() || lineCount != 1) continue;
    singles.push_back({.box = zone.m_box,
                       .widths = {zone.m_rowPeakPitch, zone.m_columnPeakPitch},
                       .members = {i}});
  }
  return singles;
}

// A box of no thickness through the middle of the line, drawn out at both ends.
Box SearchStrip(const Box& box, int reach, Axis lines) {
  const Point middle{(box.x0 + 1 + box.x1) / 2, (box.y0 + 1 + box.y1) / 2};
  return lines == Axis::kRows ? Box{box.x0 - reach, box.x1 + reach, middle.y, middle.y}
                              : Box{middle.x, middle.x, box.y0 - reach, box.y1 + reach};
}

// The reach stays that of the first word, while the height to match follows each join.
void GrowAlongLine(ClusterList& list, int id, Axis lines) {
  const int reach = RoundHalfAway(kReachLineHeights * list[id].widths.LineHeight(lines));
  for (bool hasGrown = true; hasGrown;) {
    hasGrown = false;
    for (const int other : list.Neighbours(id, SearchStrip(list[id].box, reach, lines))) {
      if (!LineHeightsMatch(list[id], list[other], lines)) continue;
      list.Absorb(id, other);
      hasGrown = true;
    }
  }
}

}  // namespace

VardenmorStatus MergeSingleLineZones(VardenmorContext& context) {
  const Axis lines = context.m_orientation == kLevelDegrees ? Axis::kRows : Axis::kColumns;
  ClusterList list(FindSingleLines(context.m_components, lines));
  for (int id = 0; id < list.SlotCount(); ++id) {
    if (list.Holds(id)) GrowAlongLine(list, id, lines);
  }
  return BuildTextZones(context, std::move(list).Remaining(), DeskewedBoxes(context));
}

}  // namespace vesparol::imagelib
