// The cell grid reads a plane only along its grid lines: every pixel of a line once, giving each
// node's right and down segments their full and touched bits, which the nodes on the right and
// below then copy as their left and up bits. A stroke that crosses a cell without meeting a grid
// line between its sides would leave two sides touched and two untouched; only for cells that
// show that pattern is the inside looked at, to see whether the plane really runs across.
//
// A segment is full when every pixel on it is in the plane and touched when any past the node is,
// so the grid lines are read once for all eight bits of a byte: AND over a segment's pixels keeps
// the bits that fill it, OR over them those that touch it, and each plane takes its one bit.

#include "zoning/core/cell_grid.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace vesparol::zoning {
namespace {

constexpr int kLeastGridDpi = 30;
// Cells of a fifteenth of an inch, rounded to the nearest pixel from below.
constexpr int kCellsPerInch = 15;
constexpr int kCellRounding = 7;
constexpr int kMostPlanes = 8;
constexpr std::uint8_t kFirstPlaneBit = 0x80;

// A flag that a node has, with none of the others.
struct FlagPattern {
  std::uint8_t flag;
  std::uint8_t others;

  bool Matches(std::uint8_t node) const { return (node & (flag | others)) == flag; }
  // Each byte 0xFF where the node matches.
  __m128i Matches(__m128i nodes) const {
    return _mm_cmpeq_epi8(_mm_and_si128(nodes, _mm_set1_epi8(static_cast<char>(flag | others))),
                          _mm_set1_epi8(static_cast<char>(flag)));
  }
};

// A cell whose top and bottom sides are touched and whose left and right sides are not, as seen
// from its bottom-right node and its top-left node.
constexpr FlagPattern kStrokeDownFromBelow{kLeftTouched, kUpFull | kLeftFull | kUpTouched};
constexpr FlagPattern kStrokeDownFromAbove{kRightTouched, kDownFull | kRightFull | kDownTouched};
// The same turned: left and right sides touched, top and bottom not.
constexpr FlagPattern kStrokeAcrossFromBelow{kUpTouched, kUpFull | kLeftFull | kLeftTouched};
constexpr FlagPattern kStrokeAcrossFromAbove{kDownTouched, kDownFull | kRightFull | kRightTouched};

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

// For every node, the map bits that fill and that touch its right and down segments.
class SegmentBits {
 public:
  SegmentBits(const ByteMap& map, const CellGrid& grid)
      : m_grid(grid),
        m_rightFull(static_cast<std::size_t>(grid.m_cellCount), kAllBits),
        m_rightTouched(static_cast<std::size_t>(grid.m_cellCount), 0),
        m_downFull(static_cast<std::size_t>(grid.m_cellCount), kAllBits),
        m_downTouched(static_cast<std::size_t>(grid.m_cellCount), 0) {
    for (int r = 0; r < grid.m_gridHeight; ++r) {
      ReadGridRow(map, r);
      ReadColumnsBelow(map, r);
    }
  }

  // Into a plane's flag bytes: a segment that a pixel without the bit lies on is not full, one
  // that a pixel with it lies on past the node is touched. The four tests set or clear bits
  // apart from one another, so they combine as masks rather than as branches.
  void MarkPlane(std::span<std::uint8_t> plane, std::uint8_t bit) const {
    const auto flagIfBit = [bit](std::uint8_t segment, std::uint8_t flag) {
      return static_cast<std::uint8_t>((segment & bit) != 0 ? flag : 0);
    };
    // Locals, since every byte written could otherwise alias the vectors.
    const std::uint8_t* const rightFull = m_rightFull.data();
    const std::uint8_t* const downFull = m_downFull.data();
    const std::uint8_t* const rightTouched = m_rightTouched.data();
    const std::uint8_t* const downTouched = m_downTouched.data();
    std::uint8_t* const nodes = plane.data();
    for (std::size_t i = 0; i < plane.size(); ++i) {
      const auto kept = static_cast<std::uint8_t>(~(kRightFull | kDownFull) |
                                                  flagIfBit(rightFull[i], kRightFull) |
                                                  flagIfBit(downFull[i], kDownFull));
      const auto touched = static_cast<std::uint8_t>(flagIfBit(rightTouched[i], kRightTouched) |
                                                     flagIfBit(downTouched[i], kDownTouched));
      nodes[i] = static_cast<std::uint8_t>((nodes[i] & kept) | touched);
    }
  }

 private:
  static constexpr std::uint8_t kAllBits = 0xFF;

  int Node(int r, int c) const { return r * m_grid.m_gridWidth + c; }

  // A pixel further along a node's segment.
  static void Extend(std::uint8_t& full, std::uint8_t& touched, std::uint8_t value) {
    full &= value;
    touched |= value;
  }

  // The pixels of grid row r: the right segments of its nodes, whose pixels on a node start a
  // down segment there and end the down segment of the node above.
  void ReadGridRow(const ByteMap& map, int r) {
    const std::span<const std::uint8_t> pixels = map.Row(r * m_grid.m_cellHeight);
    const int width = static_cast<int>(pixels.size());
    for (int c = 0; c < m_grid.m_gridWidth; ++c) {
      const int nodeX = c * m_grid.m_cellWidth;
      const int node = Node(r, c);
      const std::uint8_t value = pixels[nodeX];
      m_rightFull[node] &= value;
      m_downFull[node] &= value;
      if (c >= 1) Extend(m_rightFull[node - 1], m_rightTouched[node - 1], value);
      if (r >= 1) {
        const int above = Node(r - 1, c);
        Extend(m_downFull[above], m_downTouched[above], value);
      }
      std::uint8_t full = m_rightFull[node];
      std::uint8_t touched = m_rightTouched[node];
      const int end = std::min(nodeX + m_grid.m_cellWidth, width);
      for (int x = nodeX + 1; x < end; ++x) Extend(full, touched, pixels[x]);
      m_rightFull[node] = full;
      m_rightTouched[node] = touched;
    }
  }

  // The rows after grid row r up to the next grid row, or to the image's last row: the inside
  // of the down segments of row r. The rows are combined whole, a block of bytes at a time, and
  // each node then takes its own column: cheaper than picking out every cell width-th pixel, as
  // AND and OR give the same bits in any order.
  void ReadColumnsBelow(const ByteMap& map, int r) {
    const int top = r * m_grid.m_cellHeight;
    const bool lastRow = r == m_grid.m_gridHeight - 1;
    const int bottom = top + (lastRow ? m_grid.m_lastCellHeight : m_grid.m_cellHeight - 1);
    if (bottom <= top) return;
    const int width = map.Width();
    m_columnsFull.assign(static_cast<std::size_t>(width), kAllBits);
    m_columnsTouched.assign(static_cast<std::size_t>(width), 0);
    // Locals, since every byte written could otherwise alias the rows.
    std::uint8_t* const full = m_columnsFull.data();
    std::uint8_t* const touched = m_columnsTouched.data();
    for (int y = top + 1; y <= bottom; ++y) {
      const std::uint8_t* const pixels = map.Row(y).data();
      for (int x = 0; x < width; ++x) {
        full[x] &= pixels[x];
        touched[x] |= pixels[x];
      }
    }
    const int first = Node(r, 0);
    for (int c = 0; c < m_grid.m_gridWidth; ++c) {
      const int x = c * m_grid.m_cellWidth;
      m_downFull[first + c] &= full[x];
      m_downTouched[first + c] |= touched[x];
    }
  }

  const CellGrid& m_grid;
  std::vector<std::uint8_t> m_rightFull;
  std::vector<std::uint8_t> m_rightTouched;
  std::vector<std::uint8_t> m_downFull;
  std::vector<std::uint8_t> m_downTouched;
  // Scratch for the rows between two grid rows.
  std::vector<std::uint8_t> m_columnsFull;
  std::vector<std::uint8_t> m_columnsTouched;
};

class PlaneFlags {
 public:
  PlaneFlags(std::span<std::uint8_t> plane, const ByteMap& map, std::uint8_t bit,
             const CellGrid& grid)
      : m_plane(plane), m_map(map), m_bit(bit), m_grid(grid) {}

  // A segment of a single pixel step has no pixel inside; reaching the next node touches it.
  void TouchSinglePixelSteps() {
    if (m_grid.m_cellWidth > 1 && m_grid.m_cellHeight > 1) return;
    for (std::uint8_t& flags : m_plane) {
      if (m_grid.m_cellWidth == 1 && (flags & kRightFull)) flags |= kRightTouched;
      if (m_grid.m_cellHeight == 1 && (flags & kDownFull)) flags |= kDownTouched;
    }
  }

  // A node's left or up bits are its neighbour's right or down bits; at the image's edge the
  // segment does not exist and is not full, as a neighbour without bits would say. Only right
  // and down bits are read, and only left and up bits written, so the order of nodes is free and
  // sixteen nodes of a row are done at once. The left neighbours are the row as it was read,
  // before their own left and up bits changed: within a block the bytes shifted by one, and
  // across blocks the last byte of the block before.
  void CopyLeftAndUp() {
    const int width = m_grid.m_gridWidth;
    const int height = m_grid.m_gridHeight;
    std::uint8_t* const nodes = m_plane.data();
    for (int r = 0; r < height; ++r) {
      std::uint8_t* const row = nodes + static_cast<std::ptrdiff_t>(r) * width;
      const std::uint8_t* const above = r >= 1 ? row - width : nullptr;
      __m128i readBefore = _mm_setzero_si128();
      int c = 0;
      for (; c + kBlockNodes <= width; c += kBlockNodes) {
        const __m128i flags = LoadBlock(row + c);
        const __m128i left = _mm_or_si128(_mm_slli_si128(flags, 1), _mm_srli_si128(readBefore, 15));
        const __m128i up = above != nullptr ? LoadBlock(above + c) : _mm_setzero_si128();
        StoreBlock(row + c, CopiedFromNeighbours(flags, left, up));
        readBefore = flags;
      }
      std::uint8_t left =
          c >= 1 ? static_cast<std::uint8_t>(_mm_cvtsi128_si32(_mm_srli_si128(readBefore, 15)))
                 : std::uint8_t{0};
      for (; c < width; ++c) {
        const std::uint8_t up = above != nullptr ? above[c] : std::uint8_t{0};
        const std::uint8_t flags = row[c];
        row[c] = CopiedFromNeighbours(flags, left, up);
        left = flags;
      }
    }
  }

  // A crossing is rare, so sixteen pairs of nodes are screened at once. A repair changes the
  // nodes that later tests read, so the order stays that of the nodes and each pair that passed
  // the screen is tested again as it then stands. A repair only sets bits that a pair must not
  // have, so it never lets through a pair that the screen turned away.
  void RepairCrossingsFromTopToBottom() {
    ForEachCrossingCandidate(kStrokeDownFromBelow, kStrokeDownFromAbove, [&](int r, int c) {
      std::uint8_t& below = Node(r, c);
      std::uint8_t& above = Node(r - 1, c - 1);
      if (!kStrokeDownFromBelow.Matches(below) || !kStrokeDownFromAbove.Matches(above)) return;
      const Range inside{(c - 1) * m_grid.m_cellWidth + 1, c * m_grid.m_cellWidth};
      const Range sides{(r - 1) * m_grid.m_cellHeight, r * m_grid.m_cellHeight + 1};
      if (!TestTopBottomContinuity(m_map, m_bit, inside, sides)) return;
      above |= kDownTouched;
      Node(r - 1, c) |= kDownTouched;
      below |= kUpTouched;
      Node(r, c - 1) |= kUpTouched;
    });
  }

  void RepairCrossingsFromLeftToRight() {
    ForEachCrossingCandidate(kStrokeAcrossFromBelow, kStrokeAcrossFromAbove, [&](int r, int c) {
      std::uint8_t& below = Node(r, c);
      std::uint8_t& above = Node(r - 1, c - 1);
      if (!kStrokeAcrossFromBelow.Matches(below) || !kStrokeAcrossFromAbove.Matches(above)) return;
      const Range sides{(c - 1) * m_grid.m_cellWidth, c * m_grid.m_cellWidth + 1};
      const Range inside{(r - 1) * m_grid.m_cellHeight + 1, r * m_grid.m_cellHeight};
      if (!TestLeftRightContinuity(m_map, m_bit, sides, inside)) return;
      above |= kRightTouched;
      Node(r, c - 1) |= kRightTouched;
      Node(r - 1, c) |= kLeftTouched;
      below |= kLeftTouched;
    });
  }

 private:
  static constexpr int kBlockNodes = 16;

  static __m128i LoadBlock(const std::uint8_t* nodes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(nodes));
  }
  static void StoreBlock(std::uint8_t* nodes, __m128i flags) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(nodes), flags);
  }

  // Each byte 0xFF where the node has the bit, 0 where it has not.
  static __m128i Has(__m128i nodes, std::uint8_t bit) {
    const __m128i bits = _mm_set1_epi8(static_cast<char>(bit));
    return _mm_cmpeq_epi8(_mm_and_si128(nodes, bits), bits);
  }

  static std::uint8_t CopiedFromNeighbours(std::uint8_t flags, std::uint8_t left, std::uint8_t up) {
    const auto keptBits = [](std::uint8_t neighbour, std::uint8_t full, std::uint8_t copy) {
      return static_cast<std::uint8_t>((neighbour & full) != 0 ? 0xFF : ~copy);
    };
    const auto setBits = [](std::uint8_t neighbour, std::uint8_t touched, std::uint8_t copy) {
      return static_cast<std::uint8_t>((neighbour & touched) != 0 ? copy : 0);
    };
    const auto kept = static_cast<std::uint8_t>(keptBits(left, kRightFull, kLeftFull) &
                                                keptBits(up, kDownFull, kUpFull));
    const auto set = static_cast<std::uint8_t>(setBits(left, kRightTouched, kLeftTouched) |
                                               setBits(up, kDownTouched, kUpTouched));
    return static_cast<std::uint8_t>((flags | set) & kept);
  }

  // The same for sixteen nodes.
  static __m128i CopiedFromNeighbours(__m128i flags, __m128i left, __m128i up) {
    const auto keptBits = [](__m128i neighbour, std::uint8_t full, std::uint8_t copy) {
      return _mm_or_si128(Has(neighbour, full), _mm_set1_epi8(static_cast<char>(~copy)));
    };
    const auto setBits = [](__m128i neighbour, std::uint8_t touched, std::uint8_t copy) {
      return _mm_and_si128(Has(neighbour, touched), _mm_set1_epi8(static_cast<char>(copy)));
    };
    const __m128i kept =
        _mm_and_si128(keptBits(left, kRightFull, kLeftFull), keptBits(up, kDownFull, kUpFull));
    const __m128i set = _mm_or_si128(setBits(left, kRightTouched, kLeftTouched),
                                     setBits(up, kDownTouched, kUpTouched));
    return _mm_and_si128(_mm_or_si128(flags, set), kept);
  }

  // The nodes (r, c) of every row but the first and every column but the first whose flags and
  // those of the node above on the left, (r - 1, c - 1), match the patterns as they were when
  // their block was screened, in the order of the nodes.
  template <typename Visit>
  void ForEachCrossingCandidate(FlagPattern belowPattern, FlagPattern abovePattern, Visit visit) {
    const int width = m_grid.m_gridWidth;
    const int height = m_grid.m_gridHeight;
    for (int r = 1; r < height; ++r) {
      const std::uint8_t* const below = &Node(r, 0);
      const std::uint8_t* const above = &Node(r - 1, 0);
      int c = 1;
      for (; c + kBlockNodes <= width; c += kBlockNodes) {
        const __m128i passed = _mm_and_si128(belowPattern.Matches(LoadBlock(below + c)),
                                             abovePattern.Matches(LoadBlock(above + c - 1)));
        for (auto lanes = static_cast<unsigned>(_mm_movemask_epi8(passed)); lanes != 0;
             lanes &= lanes - 1) {
          visit(r, c + std::countr_zero(lanes));
        }
      }
      for (; c < width; ++c) {
        if (belowPattern.Matches(below[c]) && abovePattern.Matches(above[c - 1])) visit(r, c);
      }
    }
  }

  std::uint8_t& Node(int r, int c) { return m_plane[r * m_grid.m_gridWidth + c]; }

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

// The flags of one plane once the grid lines are read.
void FinishPlane(std::span<std::uint8_t> plane, const ByteMap& map, std::uint8_t bit,
                 const CellGrid& grid, const SegmentBits& segments) {
  segments.MarkPlane(plane, bit);
  PlaneFlags flags(plane, map, bit, grid);
  flags.TouchSinglePixelSteps();
  flags.CopyLeftAndUp();
  flags.RepairCrossingsFromTopToBottom();
  flags.RepairCrossingsFromLeftToRight();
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
  const SegmentBits segments(map, grid);
  for (int k = 0; k < planeCount; ++k) {
    FinishPlane(
        std::span(planes).subspan(static_cast<std::size_t>(k) * grid.m_cellCount, grid.m_cellCount),
        map, static_cast<std::uint8_t>(kFirstPlaneBit >> k), grid, segments);
  }
  return planes;
}

void ComputeCellFlags(std::span<std::uint8_t> plane, const ByteMap& map, std::uint8_t bit,
                      const CellGrid& grid) {
  if (!GridFits(grid, map.Extent()) || std::ssize(plane) != grid.m_cellCount) return;
  FinishPlane(plane, map, bit, grid, SegmentBits(map, grid));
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
