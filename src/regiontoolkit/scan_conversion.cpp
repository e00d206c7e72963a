// The edges are walked twice: once to count the crossings of each row, and once to drop each
// crossing into its row's stretch of a single array. Only the outline's own rows are visited.
// Most outlines are specks of a few rows, so the counts and then the crossings are taken from one
// buffer on the stack while it lasts: a speck then costs no allocation beyond its runs.

#include "regiontoolkit/scan_conversion.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_measures.h"

namespace vesparol {
namespace {

struct Edge {
  Point from;
  Point to;
};

// The rows of `rows` whose centre lines lie between the edge's ends.
Range CrossedRows(const Edge& edge, Range rows) {
  return {std::max(std::min(edge.from.y, edge.to.y), rows.start),
          std::min(std::max(edge.from.y, edge.to.y), rows.end)};
}

// It is the offset from the edge's first vertex that is truncated, so the direction of a sloped
// edge matters. On row 0 alone, half a pixel is added first.
int CrossingColumn(const Edge& edge, int y) {
  if (edge.from.x == edge.to.x) return edge.from.x;
  const double along = (y + 0.5 - edge.from.y) / (static_cast<double>(edge.to.y) - edge.from.y);
  const double offset = along * (static_cast<double>(edge.to.x) - edge.from.x);
  return static_cast<int>(edge.from.x + static_cast<std::int64_t>(y == 0 ? offset + 0.5 : offset));
}

// The columns at which an outline crosses each of a range of rows, in no order within a row.
// Each edge adds one crossing to every row it spans, so the counts are the running sum of a mark
// at the first row each edge crosses and one taken off past its last.
class CrossingTable {
 public:
  CrossingTable(const OutlinePolygon& outline, Range rows) : m_top(rows.start) {
    const int rowStartCount = rows.Length() + 1;
    m_rowStarts = Take(rowStartCount, m_rowHeap);
    std::ranges::fill(m_rowStarts, 0);
    for (std::size_t i = 1; i < outline.size(); ++i) {
      const Range crossed = CrossedRows({outline[i - 1], outline[i]}, rows);
      if (crossed.IsEmpty()) continue;
      ++m_rowStarts[crossed.start - m_top];
      --m_rowStarts[crossed.end - m_top];
    }
    // The first sum gives each row's count, the second the rows' ends, the last of which is the
    // number of crossings; filling each row backwards turns an end into the row's start.
    std::partial_sum(m_rowStarts.begin(), m_rowStarts.end(), m_rowStarts.begin());
    std::partial_sum(m_rowStarts.begin(), m_rowStarts.end(), m_rowStarts.begin());
    m_columns = Take(Count(), m_columnHeap);
    for (std::size_t i = 1; i < outline.size(); ++i) Fill({outline[i - 1], outline[i]}, rows);
  }

  // Moving would leave the spans pointing into the old table.
  CrossingTable(const CrossingTable&) = delete;
  CrossingTable& operator=(const CrossingTable&) = delete;

  int Count() const { return m_rowStarts.back(); }

  std::span<int> Row(int y) {
    const int first = m_rowStarts[y - m_top];
    return m_columns.subspan(first, m_rowStarts[y - m_top + 1] - first);
  }

 private:
  static constexpr std::size_t kStackCapacity = 512;

  // The next `size` ints of the stack buffer while they last, else the heap's.
  std::span<int> Take(int size, std::vector<int>& heap) {
    const std::size_t wanted = static_cast<std::size_t>(size);
    if (wanted <= kStackCapacity - m_stackUsed) {
      const std::span<int> taken = std::span<int>(m_stack).subspan(m_stackUsed, wanted);
      m_stackUsed += wanted;
      return taken;
    }
    heap.resize(wanted);
    return heap;
  }

  void Fill(const Edge& edge, Range rows) {
    const Range crossed = CrossedRows(edge, rows);
    for (int y = crossed.start; y < crossed.end; ++y) {
      m_columns[--m_rowStarts[y - m_top]] = CrossingColumn(edge, y);
    }
  }

  int m_top;
  std::array<int, kStackCapacity> m_stack;
  std::size_t m_stackUsed = 0;
  std::vector<int> m_rowHeap;
  std::vector<int> m_columnHeap;
  std::span<int> m_rowStarts;
  std::span<int> m_columns;
};

// Most rows of an outline are crossed twice.
void SortCrossings(std::span<int> columns) {
  if (columns.size() == 2) {
    if (columns[1] < columns[0]) std::swap(columns[0], columns[1]);
    return;
  }
  std::ranges::sort(columns);
}

}  // namespace

RunShape ScanConvertPolygon(const OutlinePolygon& outline, int rowCount) {
  const Box bounds = PointListBounds(outline);
  const Range rows{std::max(bounds.y0, 0), std::min(bounds.y1, rowCount)};
  if (rows.IsEmpty()) return {};

  CrossingTable crossings(outline, rows);
  RunShape shape;
  shape.Reserve(rows.Length(), crossings.Count() / 2);
  for (int y = rows.start; y < rows.end; ++y) {
    const std::span<int> columns = crossings.Row(y);
    SortCrossings(columns);
    for (std::size_t i = 1; i < columns.size(); i += 2) {
      shape.AppendRun(y, {columns[i - 1], columns[i]});
    }
  }
  return shape;
}

RunShape ScanConvertColumns(const OutlinePolygon& outline, int columnCount) {
  OutlinePolygon transposed = outline;
  for (Point& vertex : transposed) std::swap(vertex.x, vertex.y);
  return ScanConvertPolygon(transposed, columnCount);
}

bool RasterizePolygon(LabelMap& map, const OutlinePolygon& outline) {
  const RunShape shape = ScanConvertPolygon(outline, map.Height());
  FillRunShape(map, shape);
  return !shape.IsEmpty();
}

double ComputeFillRatio(const OutlinePolygon& outline, const Box& box, int rowCount) {
  return Share(RunShapeAreaInRows(ScanConvertPolygon(outline, rowCount), box.Rows()), box.Area());
}

}  // namespace vesparol
