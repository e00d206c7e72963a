// The members of a cluster are painted and the spans between them filled, which makes a block.
// Whatever else reaches into the block is cut out of it, unless that would break it in two: then
// the intruder is absorbed. A zone with nothing else near becomes a rectangle at the page's skew;
// any other keeps the block's own outline.
//
// Components stay in the list until every cluster has had its turn. So a block meets the members of
// earlier clusters as well as their zones, and may take members away from later ones.

#include "imagelib/legacy/text/text_zones.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "imagelib/core/box_index.h"
#include "imagelib/core/containment.h"
#include "regiontoolkit/assembly.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/skew_frame.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::imagelib {
namespace {

constexpr double kLeastSkewRadians = 0.000001;

// The component list while its zones are being built.
struct Page {
  std::vector<VardenmorComponent>& components;
  Size image;
  SkewFrame frame;
  std::vector<int> clusterOf;  // kNone for zones and outsiders, which are the ones that stay.
  BoxIndex ownBoxes;
  std::span<const Box> pageBoxes;  // As they were at the start, for zones too.
  BoxIndex pageBoxIndex;
};

struct Zone {
  int cluster = kNone;
  int heir = kNone;  // The component that takes the zone's shape.
  std::vector<int> members;
};

// ---- The block and its intruders.

Box BoxAroundMembers(const Page& page, const Zone& zone) {
  Box box = page.components[zone.heir].m_box;
  for (const int member : zone.members) box = Union(box, page.components[member].m_box);
  return box;
}

Window PaintBlock(const Page& page, const Zone& zone, const Box& box) {
  std::vector<const RunShape*> shapes;
  shapes.reserve(zone.members.size());
  for (const int member : zone.members) shapes.push_back(&page.components[member].m_runs);
  return FilledSpansWindow(box, page.image, shapes);
}

// What covers the whole block, or lies well inside it, can stay as it is.
bool Intrudes(const ShapeRecord& other, const ShapeRecord& block) {
  const std::int64_t shared = CountSharedPixels(other, block);
  if (shared == 0 || shared == block.m_area) return false;
  return shared != other.m_area || !PolygonInside(other.m_outline, block.m_outline);
}

// A window that has to grow is painted afresh, which undoes the earlier cuts.
void PaintIntruderIn(Window& window, const ShapeRecord& intruder, const Page& page,
                     const Zone& zone) {
  if (!BoxInsideBox(intruder.m_box, window.BoxInImage())) {
    const Box grown = Union(window.BoxInImage(), intruder.m_box);
    window = PaintBlock(page, zone, Intersection(grown, page.image.Bounds()));
  }
  PaintRunShapeWindow(window, intruder.m_runs, kLabelForeground);
}

// A zone that takes in a picture counts as one from then on.
void Enlist(Page& page, Zone& zone, int intruder) {
  page.clusterOf[intruder] = zone.cluster;
  zone.members.push_back(intruder);
  if (page.components[intruder].m_nonText) {
    page.components[zone.heir].m_nonText = true;
    page.components[zone.heir].m_scores = page.components[intruder].m_scores;
  }
}

// Intruders are judged against `block`, the shape that the window held before any of them.
void SettleIntruders(Page& page, Zone& zone, Window& window, const ShapeRecord& block) {
  for (const int i : page.ownBoxes.Meeting(block.m_box)) {
    const VardenmorComponent& other = page.components[i];
    if (page.clusterOf[i] == zone.cluster || !Intrudes(other, block)) continue;
    PaintRunShapeWindow(window, other.m_runs, kLabelCurrent);
    if (HasSeveralRegionsInRect(window, window.Bounds()) < 2) continue;
    PaintIntruderIn(window, other, page, zone);
    Enlist(page, zone, i);
  }
}

// The block once its intruders are cut out or enlisted; nothing when all was cut away. One that is
// in pieces to begin with ignores intruders and keeps only its largest piece.
std::optional<ShapeRecord> FormBlock(Page& page, Zone& zone) {
  Window window = PaintBlock(page, zone, BoxAroundMembers(page, zone));
  std::vector<ShapeRecord> pieces = TraceWindowRegions(window);
  if (pieces.empty()) return std::nullopt;
  if (pieces.size() > 1) return std::move(pieces[LargestRegion(pieces)]);

  SettleIntruders(page, zone, window, pieces.front());
  return TraceFirstWindowRegion(window);
}

// ---- The zone's outline.

Box PageBoxAroundMembers(const Page& page, const Zone& zone) {
  Box box = page.pageBoxes[zone.heir];
  for (const int member : zone.members) box = Union(box, page.pageBoxes[member]);
  return box;
}

bool HasRoomForRectangle(const Page& page, const Zone& zone, const Box& pageBox) {
  return std::ranges::none_of(page.pageBoxIndex.Meeting(pageBox), [&](int i) {
    return page.clusterOf[i] != zone.cluster && BoxesOverlap(page.pageBoxes[i], pageBox);
  });
}

std::optional<ShapeRecord> SkewedRectangle(const Page& page, const Box& pageBox) {
  const FrameBounds extents{.umin = static_cast<double>(pageBox.x0),
                            .umax = static_cast<double>(pageBox.x1),
                            .vmin = static_cast<double>(pageBox.y0),
                            .vmax = static_cast<double>(pageBox.y1)};
  return ShapeFromOutline(page.frame.Rectangle(extents, page.image), page.image);
}

VardenmorStatus BuildZone(Page& page, int cluster, std::vector<int> members) {
  std::erase_if(members, [&](int member) { return page.clusterOf[member] != cluster; });
  if (members.empty()) return VS_OK;
  Zone zone{.cluster = cluster, .heir = std::ranges::min(members), .members = std::move(members)};

  std::optional<ShapeRecord> shape = FormBlock(page, zone);
  if (!shape) return VS_OK;
  const Box pageBox = PageBoxAroundMembers(page, zone);
  if (HasRoomForRectangle(page, zone, pageBox)) shape = SkewedRectangle(page, pageBox);
  if (!shape) return VS_FAILED;

  page.ownBoxes.Replace(zone.heir, shape->m_box);
  page.components[zone.heir].ReplaceShape(std::move(*shape));
  page.clusterOf[zone.heir] = kNone;
  return VS_OK;
}

// ---- The list.

std::vector<int> ClusterOfEach(std::span<const TextCluster> clusters, std::size_t componentCount) {
  std::vector<int> clusterOf(componentCount, kNone);
  for (int cluster = 0; cluster < std::ssize(clusters); ++cluster) {
    for (const int member : clusters[cluster].members) clusterOf[member] = cluster;
  }
  return clusterOf;
}

void RemoveMembers(Page& page) {
  std::vector<VardenmorComponent> kept;
  kept.reserve(page.components.size());
  for (std::size_t i = 0; i < page.components.size(); ++i) {
    if (page.clusterOf[i] == kNone) kept.push_back(std::move(page.components[i]));
  }
  page.components = std::move(kept);
}

}  // namespace

std::vector<Box> DeskewedBoxes(const VardenmorContext& context) {
  if (std::abs(context.m_Skew) < kLeastSkewRadians) return BoxesOf(context.m_components);
  const SkewFrame frame(context.m_Skew);
  std::vector<Box> boxes;
  boxes.reserve(context.m_components.size());
  for (const VardenmorComponent& component : context.m_components) {
    const FrameBounds extents = frame.Bounds(component.m_outline);
    boxes.push_back({RoundHalfAway(extents.umin), RoundHalfAway(extents.umax),
                     RoundHalfAway(extents.vmin), RoundHalfAway(extents.vmax)});
  }
  return boxes;
}

VardenmorStatus BuildTextZones(VardenmorContext& context, std::span<const TextCluster> clusters,
                               std::span<const Box> pageBoxes) {
  Page page{.components = context.m_components,
            .image = context.ImageSize(),
            .frame = SkewFrame(context.m_Skew),
            .clusterOf = ClusterOfEach(clusters, context.m_components.size()),
            .ownBoxes = BoxIndex(BoxesOf(context.m_components)),
            .pageBoxes = pageBoxes,
            .pageBoxIndex = BoxIndex(pageBoxes)};
  for (int cluster = 0; cluster < std::ssize(clusters); ++cluster) {
    if (BuildZone(page, cluster, clusters[cluster].members) == VS_FAILED) return VS_FAILED;
  }
  RemoveMembers(page);
  return VS_OK;
}

}  // namespace vesparol::imagelib
