// The lines shear the image, so every pixel lies on at most one of them and can be credited to it
// directly. Their lengths follow from the geometry alone. Their edge pixels follow from the list
// of them, or, where the list is long and projected often, from running counts: where the entries of the lines stay the same, a stretch of columns (or rows) holds one
// piece of each line, and the edge pixels of each piece are the running count of its row (its
// column) at the stretch's end less the one at its start. The pieces of a stretch lie in
// neighbouring rows, whose counts are stored side by side, so a projection costs about one
// subtraction for each stretch and row, however many edges there are.

#include "imagelib/finders/photo/edges/edge_profile.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

#include "regiontoolkit/byte_masks.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/slanted_lines.h"

namespace vesparol::imagelib {
namespace {

// Running counts cost about so many listed points a pixel of the map. Affects only the speed.
constexpr double kCountingCostInPoints = 2.5;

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

// The columns (for column lines, the rows) that share an entry, whose pixels of a row (a column)
// lie on one line.
struct EntryStretch {
  Range positions;
  int entry = 0;
};

std::vector<EntryStretch> EntryStretches(const SlantedLines& lines, int positionCount) {
  const std::span<const int> entries = std::span(lines.entries).first(positionCount);
  std::vector<EntryStretch> stretches;
  for (int start = 0; start < std::ssize(entries);) {
    int end = start + 1;
    while (end < std::ssize(entries) && entries[end] == entries[start]) ++end;
    stretches.push_back({{start, end}, entries[start]});
    start = end;
  }
  return stretches;
}

std::vector<int> CountPointsOnLines(const SlantedLines& lines, const std::vector<Point>& points) {
  std::vector<int> counts(std::max(lines.count, 0));
  for (const Point point : points) {
    const int line = lines.axis == Axis::kRows ? point.y - lines.entries[point.x]
                                               : point.x - lines.entries[point.y];
    if (line >= 0 && line < std::ssize(counts)) ++counts[line];
  }
  return counts;
}

// Lane k meets line k - entry in each stretch of positions.
void AddStretch(std::span<int> edgeCounts, const RunningCounts& counts,
                const EntryStretch& stretch) {
  const std::span<const std::uint32_t> before = counts.Before(stretch.positions.start);
  const std::span<const std::uint32_t> through = counts.Before(stretch.positions.end);
  const std::int64_t firstLane = std::clamp<std::int64_t>(stretch.entry, 0, counts.LaneCount());
  const std::int64_t endLane =
      std::clamp<std::int64_t>(stretch.entry + std::ssize(edgeCounts), 0, counts.LaneCount());
  int* const onLines = edgeCounts.data() + (firstLane - stretch.entry);
  for (std::int64_t lane = firstLane; lane < endLane; ++lane) {
    onLines[lane - firstLane] += static_cast<int>(through[lane] - before[lane]);
  }
}

std::vector<int> CountStretchesOnLines(const SlantedLines& lines, const RunningCounts& counts) {
  std::vector<int> edgeCounts(std::max(lines.count, 0));
  for (const EntryStretch& stretch : EntryStretches(lines, counts.PositionCount())) {
    AddStretch(edgeCounts, counts, stretch);
  }
  return edgeCounts;
}

}  // namespace

// Along the columns, each position adds a row of the map to the sums before it. Along the rows,
// it adds a column, read pixel by pixel down the map.
RunningCounts::RunningCounts(const LabelMap& edges, Axis lanes)
    : m_laneCount(lanes == Axis::kRows ? edges.Height() : edges.Width()),
      m_positionCount(lanes == Axis::kRows ? edges.Width() : edges.Height()),
      m_sums((static_cast<std::size_t>(m_positionCount) + 1) * m_laneCount) {
  const auto laneCount = static_cast<std::size_t>(m_laneCount);
  for (int position = 0; position < m_positionCount; ++position) {
    std::uint32_t* const before = m_sums.data() + static_cast<std::size_t>(position) * laneCount;
    std::uint32_t* const through = before + laneCount;
    if (lanes == Axis::kColumns) {
      const std::span<const Label> row = edges.Row(position);
      for (std::size_t x = 0; x < laneCount; ++x) {
        through[x] = before[x] + (row[x] == kLabelForeground ? 1 : 0);
      }
    } else {
      for (int y = 0; y < m_laneCount; ++y) {
        through[y] = before[y] + (edges.At(position, y) == kLabelForeground ? 1 : 0);
      }
    }
  }
}

EdgePixels ListEdgePixels(const LabelMap& edges, int projections) {
  EdgePixels pixels{.image = edges.Extent(), .points = {}, .alongRows = {}, .alongColumns = {}};
  // Most blocks of sixteen pixels hold few edges, so their bits are cheaper to go through.
  for (int y = 0; y < edges.Height(); ++y) {
    const std::uint8_t* const row = edges.Row(y).data();
    for (int x = 0; x < edges.Width(); x += kMaskBytes) {
      const ByteMask block = LineBlockEqualMask(row, x, edges.Width(), kLabelForeground);
      ForEachBit(block, [&](int bit) { pixels.points.push_back({x + bit, y}); });
    }
  }
  const double listCost = static_cast<double>(projections) * static_cast<double>(pixels.points.size());
  const double countingCost = kCountingCostInPoints * edges.Width() * static_cast<double>(edges.Height());
  if (listCost > countingCost) {
    pixels.alongRows.emplace(edges, Axis::kRows);
    pixels.alongColumns.emplace(edges, Axis::kColumns);
  }
  return pixels;
}

EdgeProfile ProjectEdges(const EdgePixels& edges, const SkewFrame& frame, Axis axis) {
  const Box image = edges.image.Bounds();
  const OutlinePolygon outline = BoxOutline(image);
  const FrameBounds extents = frame.Bounds(outline);
  const SlantedLines lines = SlantedLinesOver(axis, image, outline, frame.Slope());
  const std::vector<int> lengths = LineLengths(lines, edges.image);
  const std::optional<RunningCounts>& counts =
      axis == Axis::kRows ? edges.alongRows : edges.alongColumns;
  const std::vector<int> edgeCounts = counts ? CountStretchesOnLines(lines, *counts)
                                             : CountPointsOnLines(lines, edges.points);

  EdgeProfile profile{.bins = std::vector<ProfileBin>(lines.count),
                      .firstIntercept = (axis == Axis::kRows ? extents.vmin : extents.umin) + 0.5};
  for (int i = 0; i < lines.count; ++i) {
    profile.bins[i] = {lengths[i], edgeCounts[i], Share(edgeCounts[i], lengths[i])};
  }
  return profile;
}

}  // namespace vesparol::imagelib
