// Two windows around a region that tell whether it hugs an edge.
//
// The edge window paints the region, grown by a pixel, and collects the run ends of every
// background or container region that reaches into it: those ends trace the outlines the region
// may lie along. The image border counts as an edge too. Distances are then taken from a sample
// of the region's pixels to the nearest mark in their column or row.
//
// The rim window paints the region over its background parent. A pixel of the region inside the
// parent measures to the nearest place where the parent ends, or to the image border; a pixel
// outside it to the nearest pixel of the parent. Both searches run along the pixel's row and
// column only, and stop at the distance already found.

#include "zoning/classify/geometry/edge_windows.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "regiontoolkit/border_bands.h"
#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/shape_counts.h"

namespace vesparol::zoning {
namespace {

// Sides longer than this are sampled, so that about this many pixels a side are visited.
constexpr int kSampledSide = 40;

Box WindowAround(const Box& box, int grow, Size image) {
  return Intersection(Grown(box, grow, grow), image.Bounds());
}

int SamplingStep(int side) { return side > kSampledSide ? side / kSampledSide + 1 : 1; }

BorderSides SidesOnBorder(const Window& window) {
  return SidesOnImageBorder(window.BoxInImage(), window.ImageSize());
}

// ---- The edge window.

// The region within its own box, grown by one pixel each way.
Window GrownShapeWindow(const ZoningState& state, const RegionRecord& region, const Box& window) {
  Window shape(window, state.ImageSize(), kLabelBackground);
  const Box& box = region.m_box;
  const Margins ownBox{.left = box.x0 - window.x0,
                       .right = window.x1 - box.x1,
                       .top = box.y0 - window.y0,
                       .bottom = window.y1 - box.y1};
  PaintRunShapeWindowWithMargin(shape, region.m_runs, kLabelForeground, ownBox);
  DilateRows(shape);
  DilateColumns(shape);
  return shape;
}

bool HasOutlineToHug(const RegionRecord& region) {
  return region.m_isBackgroundLevel || region.m_isContainer;
}

void MarkBorderSides(Window& edges) {
  const BorderSides sides = SidesOnBorder(edges);
  const int lastColumn = edges.Width() - 1;
  const int lastRow = edges.Height() - 1;
  for (int y = 0; y <= lastRow; ++y) {
    if (sides.left) edges.At(0, y) = kLabelForeground;
    if (sides.right) edges.At(lastColumn, y) = kLabelForeground;
  }
  for (int x = 0; x <= lastColumn; ++x) {
    if (sides.top) edges.At(x, 0) = kLabelForeground;
    if (sides.bottom) edges.At(x, lastRow) = kLabelForeground;
  }
}

// The run ends of the regions that meet the grown shape, and the border sides.
Window MarkEdges(const ZoningState& state, int i, const Window& shape) {
  Window edges(shape.BoxInImage(), state.ImageSize(), kLabelBackground);
  Window scratch(shape.BoxInImage(), state.ImageSize(), kLabelBackground);
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& other = state.m_regions[j];
    if (j == i || !HasOutlineToHug(other)) continue;
    if (!BoxesOverlap(other.m_box, shape.BoxInImage())) continue;
    if (!RunShapeHitsWindow(shape, other)) continue;
    ClearMap(scratch);
    RenderRunShapeWindow(scratch, other.m_runs, {.passed = kLabelCurrent, .failed = kLabelCurrent});
    MarkValueRunEnds(edges, scratch, kLabelCurrent, kLabelForeground);
  }
  MarkBorderSides(edges);
  return edges;
}

// A rectangular background parent, or one whose outline left no mark, is measured by its box.
bool MeasuresByParentBox(const ZoningState& state, int i, int p, std::int64_t marks) {
  if (!IsRegionIndex(state, p) || p == i) return false;
  const RegionRecord& parent = state.m_regions[p];
  if (!parent.m_isBackgroundLevel) return false;
  if (!parent.HasRectangleOutline() && marks != 0) return false;
  return BoxInsideBox(state.m_regions[i].m_box, parent.m_box);
}

// ---- The rim window.

enum RimCode : Label {
  kOutsideBoth = kLabelBackground,
  kInsideParent = kLabelForeground,  // The region's pixels inside p.
  kOutsideParent = kLabelCurrent,    // The region's pixels outside p.
  kParentOnly = kLabelMark,          // p's pixels outside the region.
};

Window PaintRim(const ZoningState& state, int i, int p, const Box& window) {
  Window rim(window, state.ImageSize(), kOutsideBoth);
  PaintRunShapeWindow(rim, state.m_regions[i].m_runs, kOutsideParent);
  ForEachPixel(state.m_regions[p].m_runs, rim.BoxInImage(), [&](int x, int y) {
    Label& pixel = rim.AtImage(x, y);
    pixel = pixel == kOutsideBoth ? kParentOnly : kInsideParent;
  });
  return rim;
}

struct RimSearch {
  const Window& rim;
  BorderSides border;
  std::array<bool, 4> present{};  // Which of the four codes occur.
};

// The nearest pixel along the row, then along the column, that passes `isTarget`, and for a
// pixel inside p the border sides after each; kNone when nothing was found.
template <typename IsTarget>
int SearchRowAndColumn(const RimSearch& search, int x, int y, bool searches, bool offersBorder,
                       IsTarget isTarget) {
  const Window& rim = search.rim;
  int best = rim.Width() + rim.Height();
  bool found = false;
  const auto walk = [&](int dx, int dy) {
    if (!searches) return;
    for (int k = 1; k < best; ++k) {
      const int cx = x + k * dx;
      const int cy = y + k * dy;
      if (cx < 0 || cy < 0 || cx >= rim.Width() || cy >= rim.Height()) return;
      if (!isTarget(rim.At(cx, cy))) continue;
      best = k;
      found = true;
      return;
    }
  };
  const auto offer = [&](bool onBorder, int distance) {
    if (!offersBorder || !onBorder) return;
    best = std::min(best, distance);
    found = true;
  };
  walk(-1, 0);
  walk(1, 0);
  offer(search.border.left, x);
  offer(search.border.right, rim.Width() - 1 - x);
  walk(0, -1);
  walk(0, 1);
  offer(search.border.top, y);
  offer(search.border.bottom, rim.Height() - 1 - y);
  return found ? best : kNone;
}

int RimDistance(const RimSearch& search, int x, int y, Label code) {
  const auto& present = search.present;
  if (code == kInsideParent) {
    return SearchRowAndColumn(
        search, x, y, present[kOutsideBoth] || present[kOutsideParent], true,
        [](Label label) { return label == kOutsideBoth || label == kOutsideParent; });
  }
  return SearchRowAndColumn(
      search, x, y, present[kInsideParent] || present[kParentOnly], false,
      [](Label label) { return label == kInsideParent || label == kParentOnly; });
}

// The rim pixels sampled on a grid of `step`, and of those the ones whose distance was found, the
// sum of those distances and how many of them lie within the edge limit.
struct RimTally {
  std::int64_t sampled = 0;
  std::int64_t found = 0;
  std::int64_t distanceSum = 0;
  std::int64_t near = 0;
};

RimTally SampleRim(const RimSearch& search, Point step, int edgeLimit) {
  RimTally tally;
  const Window& rim = search.rim;
  for (int y = 0; y < rim.Height(); y += step.y) {
    for (int x = 0; x < rim.Width(); x += step.x) {
      const Label code = rim.At(x, y);
      if (code != kInsideParent && code != kOutsideParent) continue;
      ++tally.sampled;
      const int distance = RimDistance(search, x, y, code);
      if (distance == kNone) continue;
      ++tally.found;
      tally.distanceSum += distance;
      if (distance <= edgeLimit) ++tally.near;
    }
  }
  return tally;
}

}  // namespace

EdgeDistances MeasureEdgeWindow(const ZoningState& state, int i, int near, int edgeLimit) {
  if (!IsRegionIndex(state, i)) return {};
  const RegionRecord& region = state.m_regions[i];
  const Box window = WindowAround(region.m_box, near, state.ImageSize());
  if (window.IsEmpty()) return {};
  const Window shape = GrownShapeWindow(state, region, window);
  const Window edges = MarkEdges(state, i, shape);
  const std::int64_t marks = CountForeground(edges);
  if (MeasuresByParentBox(state, i, region.m_parent, marks)) {
    return MeasureDistanceToBox(state, i, region.m_parent, edgeLimit);
  }
  const Point step{SamplingStep(window.Width()), SamplingStep(window.Height())};
  return MeasureRowColumnOccupancy(edges, region.m_runs, kLabelForeground, edgeLimit, step);
}

RimDistances MeasureRimWindow(const ZoningState& state, int i, int p, int edgeLimit) {
  RimDistances result{.foundShare = 0,
                      .meanDistance = static_cast<double>(state.Width() + state.Height() - 2),
                      .nearShare = 0};
  if (!IsRegionIndex(state, i) || !IsRegionIndex(state, p)) return result;
  const Box window = WindowAround(state.m_regions[i].m_box, edgeLimit, state.ImageSize());
  if (window.IsEmpty()) return result;
  const Window rim = PaintRim(state, i, p, window);
  RimSearch search{.rim = rim, .border = SidesOnBorder(rim), .present = {}};
  for (const Label label : rim.Bytes()) search.present[label] = true;

  const Point step{SamplingStep(rim.Width()), SamplingStep(rim.Height())};
  const RimTally tally = SampleRim(search, step, edgeLimit);
  if (tally.sampled > 0) {
    result.foundShare = static_cast<double>(tally.found) / static_cast<double>(tally.sampled);
  }
  if (tally.found > 0) {
    result.meanDistance = static_cast<double>(tally.distanceSum) / static_cast<double>(tally.found);
    result.nearShare = static_cast<double>(tally.near) / static_cast<double>(tally.found);
  }
  return result;
}

}  // namespace vesparol::zoning
