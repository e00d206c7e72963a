// The cell grid reads a plane only along its grid lines: every pixel of a line once, giving each
// node's right and down segments their full and touched bits, which the nodes on the right and
// below then copy as their left and up bits. A stroke that crosses a cell without meeting a grid
// line between its sides would leave two sides touched and two untouched; only for cells that
// show that pattern is the inside looked at, to see whether the plane really runs across.

#include "zoning/core/cell_grid.h"

#include <algorithm>
#include <cstdint>

namespace vesparol::zoning {
namespace {

constexpr int kLeastGridDpi = 30;
// Cells of a fifteenth of an inch, rounded to the nearest pixel from below.
constexpr int kCellsPerInch = 15;
constexpr int kCellRounding = 7;
constexpr int kMostPlanes = 8;
constexpr std::uint8_t kFirstPlaneBit = 0x80;

// A cell whose top and bottom sides are touched and whose left and right sides are not, as seen
// from its bottom-right node and its top-left node.
constexpr std::uint8_t kNotAcrossFromBelow = kUpFull | kLeftFull | kUpTouched;
constexpr std::uint8_t kNotAcrossFromAbove = kDownFull | kRightFull | kDownTouched;
// The same turned: left and right sides touched, top and bottom not.
constexpr std::uint8_t kNotDownFromBelow = kUpFull | kLeftFull | kLeftTouched;
constexpr std::uint8_t kNotDownFromAbove = kDownFull | kRightFull | kRightTouched;

int CellSide(int dpi) {
  return std::max(1, static_cast<int>((std::int64_t{dpi} + kCellRounding) / kCellsPerInch));
}

// Whether the grid is the one laid over an image of this size, so that every node and segment
// lies inside it.
bool GridFits(const CellGrid& grid, Size image) {
  if (image.IsEmpty() || grid.m_cellWidth < 1 || grid.m_cellHeight < 1) return false;
  CellGrid expected;
  expected.m_cellWidth = grid.m_cellWidth;
  expected.m_cellHeight = grid.m_cellHeight;
  expected.m_gridWidth = (image.width - 1) / grid.m_cellWidth + 1;
  expected.m_gridHeight = (image.height - 1) / grid.m_cellHeight + 1;
  expected.m_lastCellWidth = (image.width - 1) % grid.m_cellWidth;
  expected.m_lastCellHeight = (image.height - 1) % grid.m_cellHeight;
  expected.m_cellCount = expected.m_gridWidth * expected.m_gridHeight;
  return grid.m_gridWidth == expected.m_gridWidth && grid.m_gridHeight == expected.m_gridHeight &&
         grid.m_lastCellWidth == expected.m_lastCellWidth &&
         grid.m_lastCellHeight == expected.m_lastCellHeight &&
         grid.m_cellCount == expected.m_cellCount;
}

// The cell size of a grid without nodes.
CellGrid WithoutNodes(const CellGrid& grid) {
  return {.m_cellWidth = grid.m_cellWidth, .m_cellHeight = grid.m_cellHeight};
}

// A pixel further along a segment: in the plane it touches the segment, out of it the segment
// is not full.
void Extend(std::uint8_t& flags, bool inPlane, std::uint8_t full, std::uint8_t touched) {
  if (inPlane) {
    flags |= touched;
  } else {
    flags &= static_cast<std::uint8_t>(~full);
  }
}

class PlaneFlags {
 public:
  PlaneFlags(std::span<std::uint8_t> plane, const ByteMap& map, std::uint8_t bit,
             const CellGrid& grid)
      : m_plane(plane), m_map(map), m_bit(bit), m_grid(grid) {}

  void MarkSegments() {
    for (int r = 0; r < m_grid.m_gridHeight; ++r) {
      MarkGridRow(r);
      MarkColumnsBelow(r);
    }
  }

  // A segment of a single pixel step has no pixel inside; reaching the next node touches it.
  void TouchSinglePixelSteps() {
    for (std::uint8_t& flags : m_plane) {
      if (m_grid.m_cellWidth == 1 && (flags & kRightFull)) flags |= kRightTouched;
      if (m_grid.m_cellHeight == 1 && (flags & kDownFull)) flags |= kDownTouched;
    }
  }

  void CopyLeftAndUp() {
    for (int r = 0; r < m_grid.m_gridHeight; ++r) {
      for (int c = 0; c < m_grid.m_gridWidth; ++c) {
        std::uint8_t& flags = Node(r, c);
        CopyFrom(flags, c >= 1 ? &Node(r, c - 1) : nullptr, kRightFull, kRightTouched, kLeftFull,
                 kLeftTouched);
        CopyFrom(flags, r >= 1 ? &Node(r - 1, c) : nullptr, kDownFull, kDownTouched, kUpFull,
                 kUpTouched);
      }
    }
  }

  void RepairCrossingsFromTopToBottom() {
    for (int r = 1; r < m_grid.m_gridHeight; ++r) {
      for (int c = 1; c < m_grid.m_gridWidth; ++c) {
        std::uint8_t& below = Node(r, c);
        std::uint8_t& above = Node(r - 1, c - 1);
        if (!(below & kLeftTouched) || (below & kNotAcrossFromBelow) || !(above & kRightTouched) ||
            (above & kNotAcrossFromAbove)) {
          continue;
        }
        const Range inside{(c - 1) * m_grid.m_cellWidth + 1, c * m_grid.m_cellWidth};
        const Range sides{(r - 1) * m_grid.m_cellHeight, r * m_grid.m_cellHeight + 1};
        if (!TestTopBottomContinuity(m_map, m_bit, inside, sides)) continue;
        above |= kDownTouched;
        Node(r - 1, c) |= kDownTouched;
        below |= kUpTouched;
        Node(r, c - 1) |= kUpTouched;
      }
    }
  }

  void RepairCrossingsFromLeftToRight() {
    for (int r = 1; r < m_grid.m_gridHeight; ++r) {
      for (int c = 1; c < m_grid.m_gridWidth; ++c) {
        std::uint8_t& below = Node(r, c);
        std::uint8_t& above = Node(r - 1, c - 1);
        if (!(below & kUpTouched) || (below & kNotDownFromBelow) || !(above & kDownTouched) ||
            (above & kNotDownFromAbove)) {
          continue;
        }
        const Range sides{(c - 1) * m_grid.m_cellWidth, c * m_grid.m_cellWidth + 1};
        const Range inside{(r - 1) * m_grid.m_cellHeight + 1, r * m_grid.m_cellHeight};
        if (!TestLeftRightContinuity(m_map, m_bit, sides, inside)) continue;
        above |= kRightTouched;
        Node(r, c - 1) |= kRightTouched;
        Node(r - 1, c) |= kLeftTouched;
        below |= kLeftTouched;
      }
    }
  }

 private:
  std::uint8_t& Node(int r, int c) { return m_plane[r * m_grid.m_gridWidth + c]; }
  bool InPlane(std::uint8_t value) const { return (value & m_bit) != 0; }

  // The pixels of grid row r: the right segments of its nodes, whose pixels on a node start a
  // down segment there and end the down segment of the node above.
  void MarkGridRow(int r) {
    const std::span<const std::uint8_t> pixels = m_map.Row(r * m_grid.m_cellHeight);
    for (int x = 0; x < std::ssize(pixels); ++x) {
      const bool inPlane = InPlane(pixels[x]);
      const int c = x / m_grid.m_cellWidth;
      if (x > c * m_grid.m_cellWidth) {
        Extend(Node(r, c), inPlane, kRightFull, kRightTouched);
        continue;
      }
      if (!inPlane) Node(r, c) &= static_cast<std::uint8_t>(~(kRightFull | kDownFull));
      if (c >= 1) Extend(Node(r, c - 1), inPlane, kRightFull, kRightTouched);
      if (r >= 1) Extend(Node(r - 1, c), inPlane, kDownFull, kDownTouched);
    }
  }

  // The rows after grid row r up to the next grid row, or to the image's last row: the inside
  // of the down segments of row r.
  void MarkColumnsBelow(int r) {
    const int top = r * m_grid.m_cellHeight;
    const bool lastRow = r == m_grid.m_gridHeight - 1;
    const int bottom = top + (lastRow ? m_grid.m_lastCellHeight : m_grid.m_cellHeight - 1);
    for (int y = top + 1; y <= bottom; ++y) {
      const std::span<const std::uint8_t> pixels = m_map.Row(y);
      for (int c = 0; c < m_grid.m_gridWidth; ++c) {
        Extend(Node(r, c), InPlane(pixels[c * m_grid.m_cellWidth]), kDownFull, kDownTouched);
      }
    }
  }

  // A node's left or up bits are its neighbour's right or down bits; at the image's edge the
  // segment does not exist and is not full.
  static void CopyFrom(std::uint8_t& flags, const std::uint8_t* neighbour, std::uint8_t full,
                       std::uint8_t touched, std::uint8_t copyFull, std::uint8_t copyTouched) {
    if (neighbour != nullptr && (*neighbour & touched)) flags |= copyTouched;
    if (neighbour == nullptr || !(*neighbour & full)) {
      flags &= static_cast<std::uint8_t>(~copyFull);
    }
  }

  std::span<std::uint8_t> m_plane;
  const ByteMap& m_map;
  std::uint8_t m_bit;
  const CellGrid& m_grid;
};

bool ColumnsShareARow(const ByteMap& map, std::uint8_t bit, int left, int right, Range rows) {
  for (int y = rows.start; y < rows.end; ++y) {
    if ((map.At(left, y) & bit) && (map.At(right, y) & bit)) return true;
  }
  return false;
}

bool RowsShareAColumn(const ByteMap& map, std::uint8_t bit, int upper, int lower, Range columns) {
  const std::span<const std::uint8_t> above = map.Row(upper, columns);
  const std::span<const std::uint8_t> below = map.Row(lower, columns);
  for (int i = 0; i < columns.Length(); ++i) {
    if ((above[i] & bit) && (below[i] & bit)) return true;
  }
  return false;
}

}  // namespace

CellGrid GridFor(Size image, Resolution dpi) {
  CellGrid grid;
  if (dpi.x < kLeastGridDpi || dpi.y < kLeastGridDpi) return grid;
  grid.m_cellWidth = CellSide(dpi.x);
  grid.m_cellHeight = CellSide(dpi.y);
  if (image.IsEmpty()) return grid;
  grid.m_gridWidth = (image.width - 1) / grid.m_cellWidth + 1;
  grid.m_gridHeight = (image.height - 1) / grid.m_cellHeight + 1;
  grid.m_lastCellWidth = (image.width - 1) % grid.m_cellWidth;
  grid.m_lastCellHeight = (image.height - 1) % grid.m_cellHeight;
  grid.m_cellCount = grid.m_gridWidth * grid.m_gridHeight;
  return grid;
}

void BuildCellGrid(ZoningState& state) {
  const CellGrid grid = GridFor(state.ImageSize(), state.m_resolution);
  state.m_grid = WithoutNodes(grid);
  state.m_cellPlaneCount = 0;
  state.m_cellFlags.clear();
  // Without flag planes to go with it, a grid would send later stages past their ends.
  if (grid.IsEmpty() || !state.IsGrayOrColour() || state.m_levelCount != kLevelCount) {
    return;
  }
  std::vector<std::uint8_t> flags = ComputeCellFlagPlanes(state.m_levelMap, kLevelCount, grid);
  if (flags.empty()) return;
  state.m_grid = grid;
  state.m_cellPlaneCount = kLevelCount;
  state.m_cellFlags = std::move(flags);
}

std::vector<std::uint8_t> ComputeCellFlagPlanes(const ByteMap& map, int planeCount,
                                                const CellGrid& grid) {
  if (planeCount < 1 || planeCount > kMostPlanes || !GridFits(grid, map.Extent())) return {};
  std::vector<std::uint8_t> planes(static_cast<std::size_t>(planeCount) * grid.m_cellCount,
                                   kCellFlagPreset);
  for (int k = 0; k < planeCount; ++k) {
    ComputeCellFlags(
        std::span(planes).subspan(static_cast<std::size_t>(k) * grid.m_cellCount, grid.m_cellCount),
        map, static_cast<std::uint8_t>(kFirstPlaneBit >> k), grid);
  }
  return planes;
}

void ComputeCellFlags(std::span<std::uint8_t> plane, const ByteMap& map, std::uint8_t bit,
                      const CellGrid& grid) {
  if (!GridFits(grid, map.Extent()) || std::ssize(plane) != grid.m_cellCount) return;
  PlaneFlags flags(plane, map, bit, grid);
  flags.MarkSegments();
  flags.TouchSinglePixelSteps();
  flags.CopyLeftAndUp();
  flags.RepairCrossingsFromTopToBottom();
  flags.RepairCrossingsFromLeftToRight();
}

bool TestLeftRightContinuity(const ByteMap& map, std::uint8_t bit, Range columns, Range rows) {
  const int first = std::max(columns.start, 0);
  const int last = std::min(columns.end - 1, map.Width() - 1);
  const Range band{std::max(rows.start, 0), std::min(rows.end, map.Height())};
  if (band.IsEmpty() || last <= first) return true;
  for (int x = first + 1; x <= last; ++x) {
    if (!ColumnsShareARow(map, bit, x - 1, x, band)) return false;
  }
  return true;
}

bool TestTopBottomContinuity(const ByteMap& map, std::uint8_t bit, Range columns, Range rows) {
  const int first = std::max(rows.start, 0);
  const int last = std::min(rows.end - 1, map.Height() - 1);
  const Range band{std::max(columns.start, 0), std::min(columns.end, map.Width())};
  if (band.IsEmpty() || last <= first) return true;
  for (int y = first + 1; y <= last; ++y) {
    if (!RowsShareAColumn(map, bit, y - 1, y, band)) return false;
  }
  return true;
}

}  // namespace vesparol::zoning
