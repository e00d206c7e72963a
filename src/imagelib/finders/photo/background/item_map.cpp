#include "imagelib/finders/photo/background/item_map.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "imagelib/core/ink_map.h"
#include "imagelib/finders/photo/background/bed_colour.h"
#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/map_lines.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

// A line this thin is no item. The darker the bed, the more its dust and scratches show.
constexpr double kThinLineInches = 0.01;
constexpr double kDarkBedThinLineInches = 0.03;  // Twice this on a black bed.
constexpr int kDarkBedBelowLevel = 64;

constexpr int kCracksPerHueGap = 5;

constexpr double kEdgeShadowInches = 0.2;
constexpr double kEdgeShadowMaxShareOfSide = 0.05;

double ThinLinePixels(BedGrays bed, int dpi) {
  if (bed.darkest <= 0) return 2.0 * dpi * kDarkBedThinLineInches;
  return (bed.lightest < kDarkBedBelowLevel ? kDarkBedThinLineInches : kThinLineInches) * dpi;
}

}  // namespace

LabelMap BuildItemMap(const VardenmorContext& context, std::optional<Range> bedLevels) {
  const BedGrays bed =
      GraysAround(bedLevels ? *bedLevels : FindBedPeak(context.m_gray, context.m_resolution));
  LabelMap map = MarkUnlikeBed(context, bed);
  DropShortRuns(map, std::max(RoundHalfAway(ThinLinePixels(bed, context.m_dpi)), 1));
  const int crack = HueGapLimit(context) / kCracksPerHueGap;
  CloseShortGaps(map, crack, crack);
  ClearShortEdgeRuns(map, context.m_dpi);
  return map;
}

void ClearShortEdgeRuns(LabelMap& map, int dpi) {
  const int depth =
      std::min(RoundHalfAway(kEdgeShadowInches * dpi),
               RoundHalfAway(kEdgeShadowMaxShareOfSide * std::min(map.Width(), map.Height())));

  // All are judged before any is cleared, since clearing the rows shortens runs in the columns.
  std::vector<MapLine> shadowed;
  for (const Axis axis : {Axis::kRows, Axis::kColumns}) {
    ForEachLine(map, axis, map.Bounds(), [&](MapLine line) {
      for (const MapLine inwards : {line, line.Reversed()}) {
        if (inwards.Skip(kLabelForeground) < depth) shadowed.push_back(inwards);
      }
    });
  }
  for (const MapLine line : shadowed) line.Fill({0, line.Skip(kLabelForeground)}, kLabelBackground);
}

}  // namespace vesparol::imagelib
