// The lines shear the image, so every pixel lies on at most one of them and can be credited to it
// directly. Their lengths follow from the geometry alone.

#include "imagelib/finders/photo/edges/edge_profile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>

#include "regiontoolkit/byte_masks.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/slanted_lines.h"

namespace vesparol::imagelib {
namespace {

// Each column of the image (for column lines, each row) adds a pixel to a range of lines.
std::vector<int> LineLengths(const SlantedLines& lines, Size image) {
  const int depth = lines.axis == Axis::kRows ? image.height : image.width;
  std::vector<int> lengths(lines.count + 1);
  for (const int entry : lines.entries) {
    ++lengths[std::clamp(-entry, 0, lines.count)];
    --lengths[std::clamp(depth - entry, 0, lines.count)];
  }
  std::partial_sum(lengths.begin(), lengths.end(), lengths.begin());
  lengths.pop_back();
  return lengths;
}

// The axis is chosen once for the whole list, and a line below the first wraps around to a number
// past the last, so that one comparison keeps both out.
std::vector<int> CountPointsOnLines(const SlantedLines& lines, const std::vector<Point>& points) {
  std::vector<int> counts(std::max(lines.count, 0));
  const auto countAll = [&](auto lineOf) {
    for (const Point point : points) {
      const auto line = static_cast<std::uint32_t>(lineOf(point));
      if (line < counts.size()) ++counts[line];
    }
  };
  const int* const entries = lines.entries.data();
  if (lines.axis == Axis::kRows) {
    countAll([=](Point point) { return point.y - entries[point.x]; });
  } else {
    countAll([=](Point point) { return point.x - entries[point.y]; });
  }
  return counts;
}

}  // namespace

// Most blocks of sixteen pixels hold few edges, so their bits are cheaper to go through.
EdgePixels ListEdgePixels(const LabelMap& edges) {
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(CountForeground(edges)));
  for (int y = 0; y < edges.Height(); ++y) {
    const std::uint8_t* const row = edges.Row(y).data();
    for (int x = 0; x < edges.Width(); x += kMaskBytes) {
      const ByteMask block = LineBlockEqualMask(row, x, edges.Width(), kLabelForeground);
      ForEachBit(block, [&](int bit) { points.push_back({x + bit, y}); });
    }
  }
  return {.image = edges.Extent(), .points = std::move(points)};
}

EdgeProfile ProjectEdges(const EdgePixels& edges, const SkewFrame& frame, Axis axis) {
  const Box image = edges.image.Bounds();
  const OutlinePolygon outline = BoxOutline(image);
  const FrameBounds extents = frame.Bounds(outline);
  const SlantedLines lines = SlantedLinesOver(axis, image, outline, frame.Slope());
  const std::vector<int> lengths = LineLengths(lines, edges.image);
  const std::vector<int> edgeCounts = CountPointsOnLines(lines, edges.points);

  EdgeProfile profile{.bins = std::vector<ProfileBin>(lines.count),
                      .firstIntercept = (axis == Axis::kRows ? extents.vmin : extents.umin) + 0.5};
  for (int i = 0; i < lines.count; ++i) {
    profile.bins[i] = {lengths[i], edgeCounts[i], Share(edgeCounts[i], lengths[i])};
  }
  return profile;
}

}  // namespace vesparol::imagelib
