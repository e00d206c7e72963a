// A thin rule comes out of thresholding in pieces, as a dashed one does by design. Each thin
// component in turn gathers the later ones that lie level with it, and a band is laid over them
// all. If the band has fewer segments than strokes, the first strokes become its segments and the
// rest are dropped.
//
// Components are measured once, so one that has become a segment is still grouped by where its
// stroke lay. Dropped ones stay in the list until the end, which keeps the indexes valid.

#include "imagelib/legacy/structure/stroke_groups.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "imagelib/core/box_index.h"
#include "imagelib/legacy/structure/stroke_band.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/skew_frame.h"

namespace vesparol::imagelib {
namespace {

constexpr double kStrokeMaxInches = 0.05;
constexpr double kRuleMinStrokeWidths = 4.0;

// Where the components lie across the bands of one direction.
struct Placements {
  Axis axis = Axis::kRows;
  std::vector<BandRange> ranges;
  std::vector<bool> isStroke;
  BoxIndex index;  // Of each range's AsBox.
};

struct StrokeGroup {
  Band band;
  std::vector<int> members;  // In list order, as are the occupants.
  std::vector<BandOccupant> occupants;
};

double DeskewedSize(BandRange range) { return std::max(range.high - range.low, 1.0); }

bool Meet(BandRange a, BandRange b) { return a.low <= b.high && b.low <= a.high; }

BandRange Spanning(BandRange a, BandRange b) {
  return {std::min(a.low, b.low), std::max(a.high, b.high)};
}

// A box of no width, which lets a BoxIndex search one axis. Ranges that meet give boxes that meet.
Box AsBox(BandRange range) { return {0, 0, Truncate(range.low), Truncate(range.high)}; }

Placements PlaceComponents(const VardenmorContext& context, Axis axis) {
  const SkewFrame frame(context.m_Skew);
  std::vector<BandRange> ranges;
  std::vector<bool> isStroke;
  std::vector<Box> boxes;
  for (const VardenmorComponent& component : context.m_components) {
    const FrameBounds extents = frame.Bounds(component.m_outline);
    const BandRange range = axis == Axis::kRows ? BandRange{extents.vmin, extents.vmax}
                                                : BandRange{extents.umin, extents.umax};
    ranges.push_back(range);
    isStroke.push_back(!component.m_nonText &&
                       DeskewedSize(range) <= kStrokeMaxInches * context.m_dpi);
    boxes.push_back(AsBox(range));
  }
  return {axis, std::move(ranges), std::move(isStroke), BoxIndex(boxes)};
}

// Earlier strokes have had their turn: they neither join the group nor cut its band.
StrokeGroup GatherGroup(const VardenmorContext& context, const Placements& placements, int leader,
                        const std::vector<bool>& dropped) {
  const BandRange reach = placements.ranges[leader];
  StrokeGroup group;
  group.band = {placements.axis, reach, SkewFrame(context.m_Skew).Slope(), context.ImageSize()};
  for (const int i : placements.index.Meeting(AsBox(reach))) {
    const bool isStroke = placements.isStroke[i];
    if (dropped[i] || (isStroke && i < leader) || !Meet(placements.ranges[i], reach)) continue;
    group.occupants.push_back({&context.m_components[i].m_runs, isStroke});
    if (isStroke) {
      group.members.push_back(i);
      group.band.across = Spanning(group.band.across, placements.ranges[i]);
    }
  }
  return group;
}

VardenmorStatus RebuildStrokeSegments(VardenmorContext& context, const StrokeGroup& group,
                                      std::span<const Range> segments) {
  const int ruleMinPixels = RoundHalfAway(context.m_dpi * kRuleMinStrokeWidths * kStrokeMaxInches);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    std::optional<ShapeRecord> rectangle =
        ShapeFromOutline(SegmentOutline(group.band, segments[i]), context.ImageSize());
    if (!rectangle) return VS_FAILED;

    VardenmorComponent& component = context.m_components[group.members[i]];
    component.ReplaceShape(std::move(*rectangle));
    if (std::max(component.m_box.Width(), component.m_box.Height()) >= ruleMinPixels) {
      component.m_structure = Structure::kStrokeRectangle;
    }
  }
  return VS_OK;
}

VardenmorStatus MergeStrokeGroup(VardenmorContext& context, const StrokeGroup& group,
                                 std::vector<bool>& dropped) {
  if (group.members.size() < 2) return VS_OK;
  const std::optional<ShapeRecord> shape =
      ShapeFromOutline(BandOutline(group.band), context.ImageSize());
  if (!shape) return VS_FAILED;
  if (shape->m_box.IsEmpty()) return VS_OK;

  const std::vector<Range> segments = FindBandSegments(group.band, *shape, group.occupants);
  if (segments.size() >= group.members.size()) return VS_OK;
  if (RebuildStrokeSegments(context, group, segments) == VS_FAILED) return VS_FAILED;
  for (const int member : std::span(group.members).subspan(segments.size())) dropped[member] = true;
  return VS_OK;
}

int NextKept(const std::vector<bool>& dropped, int after) {
  int next = after + 1;
  while (next < std::ssize(dropped) && dropped[next]) ++next;
  return next;
}

VardenmorStatus MergeEachGroup(VardenmorContext& context, std::vector<bool>& dropped) {
  const Placements inRows = PlaceComponents(context, Axis::kRows);
  const Placements inColumns = PlaceComponents(context, Axis::kColumns);
  for (int leader = 0; leader < std::ssize(dropped); leader = NextKept(dropped, leader)) {
    const Placements& placements = inRows.isStroke[leader] ? inRows : inColumns;
    if (!placements.isStroke[leader]) continue;
    const StrokeGroup group = GatherGroup(context, placements, leader, dropped);
    if (MergeStrokeGroup(context, group, dropped) == VS_FAILED) return VS_FAILED;

    // The component that takes a dropped leader's place in the list does not get a turn of its own.
    if (dropped[leader]) leader = NextKept(dropped, leader);
  }
  return VS_OK;
}

void RemoveDropped(std::vector<VardenmorComponent>& components, const std::vector<bool>& dropped) {
  std::vector<VardenmorComponent> kept;
  kept.reserve(components.size());
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (!dropped[i]) kept.push_back(std::move(components[i]));
  }
  components = std::move(kept);
}

}  // namespace

VardenmorStatus MergeStrokeGroups(VardenmorContext& context) {
  std::vector<bool> dropped(context.m_components.size());
  const VardenmorStatus status = MergeEachGroup(context, dropped);
  RemoveDropped(context.m_components, dropped);
  return status;
}

}  // namespace vesparol::imagelib
