// Each line that starts at a side has a band: the foreground with which it begins. A shallow band
// is always noise and a deep one always content. One in between is judged with its neighbours: a
// shadow runs along the side into a corner, whereas content that touches the side seldom does.

#include "regiontoolkit/border_bands.h"

#include <algorithm>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/map_lines.h"
#include "regiontoolkit/rounding.h"

namespace vesparol {
namespace {

constexpr double kMediumBandInches = 0.066667;
constexpr double kDeepBandInches = 0.2;
constexpr double kDeepBandMaxShareOfSide = 0.05;

// The longest stretch of medium bands that can pass for content, in depths of a deep band.
constexpr int kContentMaxDepths = 5;

// The depths, in pixels, from which a band counts as medium and as deep.
struct DepthLimits {
  int medium = 0;
  int deep = 0;
};

DepthLimits LimitsFor(Size map, double pixelsPerInch) {
  return {.medium = RoundHalfAway(pixelsPerInch * kMediumBandInches),
          .deep = std::min({RoundHalfAway(pixelsPerInch * kDeepBandInches),
                            RoundHalfAway(map.width * kDeepBandMaxShareOfSide),
                            RoundHalfAway(map.height * kDeepBandMaxShareOfSide)})};
}

// The lines that start at one side of the map, each leading inwards.
using Side = std::vector<MapLine>;

std::vector<Side> ChosenSides(LabelMap& map, BorderSides chosen) {
  std::vector<Side> sides;
  const auto add = [&](Axis axis, bool fromFarEnd) {
    Side& side = sides.emplace_back();
    ForEachLine(map, axis, map.Bounds(),
                [&](MapLine line) { side.push_back(fromFarEnd ? line.Reversed() : line); });
  };
  if (chosen.left) add(Axis::kRows, false);
  if (chosen.right) add(Axis::kRows, true);
  if (chosen.top) add(Axis::kColumns, false);
  if (chosen.bottom) add(Axis::kColumns, true);
  return sides;
}

// No deeper than a deep band is looked at: a line of foreground would otherwise be read whole.
int BandDepth(MapLine line, DepthLimits limits) {
  const int deepest = std::min(limits.deep, line.Length());
  int depth = 0;
  while (depth < deepest && line[depth] == kLabelForeground) ++depth;
  return depth;
}

// The maximal stretches of the lines in `lines` that pass a test.
template <typename Test>
std::vector<Range> StretchesWhere(Range lines, Test passes) {
  std::vector<Range> stretches;
  for (int i = lines.start; i < lines.end; ++i) {
    if (!passes(i)) continue;
    if (stretches.empty() || stretches.back().end != i) stretches.push_back({i, i});
    ++stretches.back().end;
  }
  return stretches;
}

// For a stretch of medium bands in a group that reaches a corner.
bool IsShadow(Range stretch, Range group, DepthLimits limits) {
  const bool betweenDeepBands = stretch.start > group.start && stretch.end < group.end;
  return betweenDeepBands || stretch.Length() < limits.deep ||
         stretch.Length() > kContentMaxDepths * limits.deep;
}

std::vector<MapLine> LinesToClear(const Side& side, DepthLimits limits) {
  std::vector<int> depths;
  for (const MapLine line : side) depths.push_back(BandDepth(line, limits));
  const auto isShallow = [&](int i) { return depths[i] < limits.medium; };
  const auto isBanded = [&](int i) { return !isShallow(i); };
  const auto isNotDeep = [&](int i) { return depths[i] < limits.deep; };

  const Range allLines{0, static_cast<int>(side.size())};
  std::vector<Range> condemned = StretchesWhere(allLines, isShallow);
  for (const Range group : StretchesWhere(allLines, isBanded)) {
    const bool reachesCorner = group.start == allLines.start || group.end == allLines.end;
    if (!reachesCorner) continue;
    for (const Range stretch : StretchesWhere(group, isNotDeep)) {
      if (IsShadow(stretch, group, limits)) condemned.push_back(stretch);
    }
  }

  std::vector<MapLine> lines;
  for (const Range stretch : condemned) {
    lines.insert(lines.end(), side.begin() + stretch.start, side.begin() + stretch.end);
  }
  return lines;
}

// The band is measured again, because clearing an earlier side may have cut it short.
void ClearBand(MapLine line, DepthLimits limits) {
  const int depth = BandDepth(line, limits);
  if (depth < limits.deep) line.Fill({0, depth}, kLabelBackground);
}

}  // namespace

BorderSides SidesOnImageBorder(const Box& box, Size image) {
  return {.left = box.x0 == 0,
          .right = box.x1 == image.width,
          .top = box.y0 == 0,
          .bottom = box.y1 == image.height};
}

void RemoveBorderBandsAt(LabelMap& map, double pixelsPerInch, BorderSides sides) {
  const DepthLimits limits = LimitsFor(map.Extent(), pixelsPerInch);
  if (limits.deep < 1) return;

  // Every side is judged before any is cleared.
  std::vector<std::vector<MapLine>> condemned;
  for (const Side& side : ChosenSides(map, sides)) condemned.push_back(LinesToClear(side, limits));
  for (const std::vector<MapLine>& lines : condemned) {
    for (const MapLine line : lines) ClearBand(line, limits);
  }
}

void RemoveBorderBands(LabelMap& map, double pixelsPerInch) {
  RemoveBorderBandsAt(map, pixelsPerInch,
                      {.left = true, .right = true, .top = true, .bottom = true});
}

}  // namespace vesparol
