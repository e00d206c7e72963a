// The lines shear the image, so every pixel lies on at most one of them and can be credited to it
// directly. Their lengths follow from the geometry alone.

#include "imagelib/finders/photo/edges/edge_profile.h"

#include <algorithm>
#include <array>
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

// One pass over the list counts both ways. A line before the first wraps around to a number past
// the last, so that one comparison keeps both out.
std::array<std::vector<int>, 2> CountPointsOnLines(const SlantedLines& rowLines,
                                                   const SlantedLines& columnLines,
                                                   const std::vector<Point>& points) {
  std::vector<int> onRows(std::max(rowLines.count, 0));
  std::vector<int> onColumns(std::max(columnLines.count, 0));
  const int* const rowEntries = rowLines.entries.data();
  const int* const columnEntries = columnLines.entries.data();
  for (const Point point : points) {
    const auto row = static_cast<std::uint32_t>(point.y - rowEntries[point.x]);
    const auto column = static_cast<std::uint32_t>(point.x - columnEntries[point.y]);
    if (row < onRows.size()) ++onRows[row];
    if (column < onColumns.size()) ++onColumns[column];
  }
  return {std::move(onRows), std::move(onColumns)};
}

EdgeProfile ProfileOf(const SlantedLines& lines, const std::vector<int>& edgeCounts, Size image,
                      double firstIntercept) {
  const std::vector<int> lengths = LineLengths(lines, image);
  EdgeProfile profile{.bins = std::vector<ProfileBin>(lines.count),
                      .firstIntercept = firstIntercept + 0.5};
  for (int i = 0; i < lines.count; ++i) {
    profile.bins[i] = {lengths[i], edgeCounts[i], Share(edgeCounts[i], lengths[i])};
  }
  return profile;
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

EdgeProfiles ProjectEdges(const EdgePixels& edges, const SkewFrame& frame) {
  const Box image = edges.image.Bounds();
  const OutlinePolygon outline = BoxOutline(image);
  const FrameBounds extents = frame.Bounds(outline);
  const SlantedLines rowLines = SlantedLinesOver(Axis::kRows, image, outline, frame.Slope());
  const SlantedLines columnLines = SlantedLinesOver(Axis::kColumns, image, outline, frame.Slope());
  const auto [onRows, onColumns] = CountPointsOnLines(rowLines, columnLines, edges.points);
  return {.rows = ProfileOf(rowLines, onRows, edges.image, extents.vmin),
          .columns = ProfileOf(columnLines, onColumns, edges.image, extents.umin)};
}

}  // namespace vesparol::imagelib
