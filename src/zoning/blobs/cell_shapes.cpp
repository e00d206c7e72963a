// Growth on the grid is a flood over directed links: a cell enters the region when a cell of the
// region links to it and it is still background in the cell map. What is reached does not depend
// on the order in which cells are visited, so a stack does the work of repeated window sweeps.
//
// Edge refinement works on whole rows and columns of the pixel shape. Only the right and bottom
// ends are trimmed, because cells hang over the level to the right and below their top-left
// node; the growth that follows restores any end on either side that the level continues past.

#include "zoning/blobs/cell_shapes.h"

#include <emmintrin.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "regiontoolkit/byte_masks.h"
#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/tracing.h"
#include "zoning/blobs/byte_search.h"
#include "zoning/core/cell_grid.h"

namespace vesparol::zoning {
namespace {

constexpr Box kEverywhere{0, std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max()};

// Gaps in a row or column of the shape up to this many cells, about an inch, are closed.
constexpr int kClosedGapCells = 15;

struct LinkStep {
  std::uint8_t bits;
  Point offset;
};

// Left, right, up, down: the order in which a cell's neighbours are tried.
constexpr LinkStep kLinkSteps[] = {
    {kLeftFull | kLeftTouched, {-1, 0}},
    {kRightFull | kRightTouched, {1, 0}},
    {kUpFull | kUpTouched, {0, -1}},
    {kDownFull | kDownTouched, {0, 1}},
};

bool Inside(const LabelMap& map, Point p) {
  return p.x >= 0 && p.y >= 0 && p.x < map.Width() && p.y < map.Height();
}

Box Including(const Box& box, Point p) {
  return {std::min(box.x0, p.x), std::max(box.x1, p.x + 1), std::min(box.y0, p.y),
          std::max(box.y1, p.y + 1)};
}

// Box sides named along an axis: lines run across it, positions along each line.
struct AxisSides {
  int Box::*lineStart;
  int Box::*lineEnd;
  int Box::*positionStart;
  int Box::*positionEnd;
};

constexpr AxisSides kRowSides{&Box::y0, &Box::y1, &Box::x0, &Box::x1};
constexpr AxisSides kColumnSides{&Box::x0, &Box::x1, &Box::y0, &Box::y1};

// The work map and the level map read along rows or along columns. The axis is fixed when
// compiled, since these tests run for every pixel of a level blob's box.
template <Axis kAxis>
class AxisView {
 public:
  AxisView(LabelMap& work, const ByteMap& levels, LevelMatch match)
      : m_work(work), m_levels(levels), m_match(match) {}

  static const AxisSides& Sides() { return kAxis == Axis::kRows ? kRowSides : kColumnSides; }
  int LineLength() const { return kAxis == Axis::kRows ? m_work.Width() : m_work.Height(); }

  bool IsForeground(int line, int position) const {
    return m_work.At(X(line, position), Y(line, position)) == kLabelForeground;
  }
  bool Matches(int line, int position) const {
    return m_match.Matches(m_levels.At(X(line, position), Y(line, position)));
  }
  // A pixel that growth may take.
  bool Takes(int line, int position) const {
    return !IsForeground(line, position) && Matches(line, position);
  }
  void Set(int line, int position, Label value) {
    m_work.At(X(line, position), Y(line, position)) = value;
  }
  // The first foreground position of [from, end) on the line, and the first after it that is
  // not; `end` when there is none. A row is searched a word at a time.
  int NextForeground(int line, int from, int end) const {
    if constexpr (kAxis == Axis::kRows) {
      return FindByteInBlocks(m_work.Row(line).data(), from, end, kLabelForeground);
    }
    while (from < end && !IsForeground(line, from)) ++from;
    return from;
  }
  int ForegroundEnd(int line, int from, int end) const {
    if constexpr (kAxis == Axis::kRows) {
      return SkipByteInBlocks(m_work.Row(line).data(), from, end, kLabelForeground);
    }
    while (from < end && IsForeground(line, from)) ++from;
    return from;
  }

 private:
  static int X(int line, int position) { return kAxis == Axis::kRows ? position : line; }
  static int Y(int line, int position) { return kAxis == Axis::kRows ? line : position; }

  LabelMap& m_work;
  const ByteMap& m_levels;
  LevelMatch m_match;
};

// The far end of each line loses its pixels off the level, up to a cell deep, unless that end
// lies within the box's first cell.
template <Axis kAxis>
void TrimFarEnds(AxisView<kAxis>& view, const Box& box, int cellSide) {
  const AxisSides& sides = view.Sides();
  const int nearest = box.*sides.positionStart + cellSide;
  for (int line = box.*sides.lineStart; line < box.*sides.lineEnd; ++line) {
    int last = box.*sides.positionEnd - 1;
    while (last >= nearest && !view.IsForeground(line, last)) --last;
    if (last < nearest) continue;
    for (int p = last; p > last - cellSide && !view.Matches(line, p); --p) {
      view.Set(line, p, kLabelBackground);
    }
  }
}

// Every run in a line's scan range, which reaches a pixel beyond the box where the map goes on,
// spreads both ways over pixels of the level without limit.
template <Axis kAxis>
void GrowRunEnds(AxisView<kAxis>& view, Box& box) {
  const AxisSides& sides = view.Sides();
  const int length = view.LineLength();
  const int lineEnd = box.*sides.lineEnd;
  for (int line = box.*sides.lineStart; line < lineEnd; ++line) {
    const int scanStart = box.*sides.positionStart - (box.*sides.positionStart > 0 ? 1 : 0);
    const int scanEnd = box.*sides.positionEnd + (box.*sides.positionEnd < length ? 1 : 0);
    for (int p = view.NextForeground(line, scanStart, scanEnd); p < scanEnd;
         p = view.NextForeground(line, p, scanEnd)) {
      const int runStart = p;
      p = view.ForegroundEnd(line, p, scanEnd);
      for (int q = runStart - 1; q >= 0 && view.Takes(line, q); --q) {
        view.Set(line, q, kLabelForeground);
        box.*sides.positionStart = std::min(box.*sides.positionStart, q);
      }
      for (; p < length && view.Takes(line, p); ++p) {
        view.Set(line, p, kLabelForeground);
        box.*sides.positionEnd = std::max(box.*sides.positionEnd, p + 1);
      }
    }
  }
}

// The extent of the runs; empty without any.
Box RunsBox(const RunShape& runs) {
  Box box;
  ForEachRun(runs, kEverywhere, [&](int y, Range run) {
    const Box piece{run.start, run.end, y, y + 1};
    box = box.IsEmpty() ? piece : Union(box, piece);
  });
  return box;
}

Box ForegroundBox(const LabelMap& map) {
  Box box;
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) {
      if (map.At(x, y) == kLabelForeground)
        box = box.IsEmpty() ? Box{x, x + 1, y, y + 1} : Including(box, {x, y});
    }
  }
  return box;
}

// From cells to the pixels of their blocks.
Box Scaled(const Box& cells, Size cellSize) {
  return {cells.x0 * cellSize.width, cells.x1 * cellSize.width, cells.y0 * cellSize.height,
          cells.y1 * cellSize.height};
}

}  // namespace

void WorkMap::Clear() {
  ClearRect(map, written);
  written = {};
}

void WorkMap::Widen(const Box& box) {
  if (box.IsEmpty()) return;
  written = written.IsEmpty() ? box : Union(written, box);
}

CellPassMaps::CellPassMaps(const CellGrid& grid, Size image)
    : visits({grid.m_gridWidth, grid.m_gridHeight}, kLabelForeground),
      cells({grid.m_gridWidth, grid.m_gridHeight}),
      work{LabelMap(image), {}} {}

Box GrowCellRegion(LabelMap& cells, std::span<const std::uint8_t> links, Point seed) {
  Box box{seed.x, seed.x + 1, seed.y, seed.y + 1};
  if (!Inside(cells, seed) || std::ssize(links) < std::ssize(cells.Bytes())) return box;
  cells.At(seed.x, seed.y) = kLabelCurrent;
  std::vector<Point> pending{seed};
  while (!pending.empty()) {
    const Point cell = pending.back();
    pending.pop_back();
    const std::uint8_t link = links[cell.y * cells.Width() + cell.x];
    for (const LinkStep& step : kLinkSteps) {
      const Point next{cell.x + step.offset.x, cell.y + step.offset.y};
      if (!(link & step.bits) || !Inside(cells, next)) continue;
      if (cells.At(next.x, next.y) != kLabelBackground) continue;
      cells.At(next.x, next.y) = kLabelCurrent;
      box = Including(box, next);
      pending.push_back(next);
    }
    cells.At(cell.x, cell.y) = kLabelForeground;
  }
  return box;
}

void TraceContourRecord(const LabelMap& map, ContourRecord& record) {
  std::optional<OutlinePolygon> outline = TraceOutline(map);
  record.m_traced = outline.has_value();
  if (!outline) return;
  record.m_outline = std::move(*outline);
  record.ComputeBounds();
  record.SetBorderFlags(map.Extent());
  record.ComputeFillRatio(map.Height());
  record.m_area = CountForegroundInRect(map, record.m_box);
}

std::optional<Box> ExpandCellShape(WorkMap& work, const ContourRecord& contour,
                                   const RunShape& cellRuns, const LabelMap& cells,
                                   const CellGrid& grid) {
  const Size cellSize{grid.m_cellWidth, grid.m_cellHeight};
  if (cellSize.IsEmpty()) return std::nullopt;
  work.Clear();
  const bool singlePixelCells = cellSize.width == 1 && cellSize.height == 1;
  if (singlePixelCells) {
    FillRunShape(work.map, cellRuns);
  } else {
    ExpandCellMap(work.map, cells, cellSize);
  }
  work.Widen(
      Intersection(singlePixelCells ? RunsBox(cellRuns) : Scaled(ForegroundBox(cells), cellSize),
                   work.map.Bounds()));
  return Intersection(Scaled(contour.m_box, cellSize), work.map.Bounds());
}

Box RefineCellShapeEdges(LabelMap& work, const Box& box, const ByteMap& levels, LevelMatch match,
                         Size cellSize) {
  Box refined = Intersection(box, work.Bounds());
  if (refined.IsEmpty() || levels.Extent() != work.Extent()) return refined;
  AxisView<Axis::kRows> rows(work, levels, match);
  AxisView<Axis::kColumns> columns(work, levels, match);
  TrimFarEnds(rows, refined, cellSize.width);
  TrimFarEnds(columns, refined, cellSize.height);
  GrowRunEnds(rows, refined);
  GrowRunEnds(columns, refined);
  CloseRowGapsInRect(work, refined, kClosedGapCells * cellSize.width);
  CloseColumnGapsInRect(work, refined, kClosedGapCells * cellSize.height);
  return refined;
}

void ClearForegroundByLevelMask(const LabelMap& source, LabelMap& target, const Box& box,
                                const ByteMap& levels, LevelMatch match) {
  const Box inside = Intersection(Intersection(box, source.Bounds()),
                                  Intersection(target.Bounds(), levels.Bounds()));
  if (inside.IsEmpty()) return;
  const __m128i levelBits = _mm_set1_epi8(static_cast<char>(match.mask));
  const __m128i foreground = _mm_set1_epi8(static_cast<char>(kLabelForeground));
  const auto load = [](const std::uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  };
  for (int y = inside.y0; y < inside.y1; ++y) {
    const std::uint8_t* const from = source.Row(y).data() + inside.x0;
    const std::uint8_t* const level = levels.Row(y).data() + inside.x0;
    std::uint8_t* const to = &target.At(inside.x0, y);
    const int width = inside.Width();
    int x = 0;
    // Sixteen pixels at once, with the same test made for each byte by masks. Each block is read
    // whole before it is written, so the target may be the source or the level map.
    for (; x + kMaskBytes <= width; x += kMaskBytes) {
      const __m128i noBit =
          _mm_cmpeq_epi8(_mm_and_si128(load(level + x), levelBits), _mm_setzero_si128());
      const __m128i underSource = _mm_cmpeq_epi8(load(from + x), foreground);
      const __m128i cleared = match.sharesBit ? _mm_andnot_si128(noBit, underSource)
                                              : _mm_and_si128(noBit, underSource);
      static_assert(kLabelBackground == 0, "a cleared byte is background");
      if (_mm_movemask_epi8(cleared) != 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                         _mm_andnot_si128(cleared, load(to + x)));
      }
    }
    for (; x < width; ++x) {
      if (from[x] == kLabelForeground && match.Matches(level[x])) to[x] = kLabelBackground;
    }
  }
}

void ClearSetCellsUnderRunShape(std::span<const std::uint8_t> links, LabelMap& visits,
                                const RunShape& cellRuns) {
  if (std::ssize(links) < std::ssize(visits.Bytes())) return;
  ForEachPixel(cellRuns, visits.Bounds(), [&](int x, int y) {
    if (links[y * visits.Width() + x] & kSetCode) visits.At(x, y) = kLabelBackground;
  });
}

void ClearCellsUnderRunShape(LabelMap& cells, const RunShape& runs, Size image, Size cellSize) {
  if (cellSize.IsEmpty()) return;
  for (int y = 0; y < image.height; y += cellSize.height) {
    const int row = y / cellSize.height;
    if (row >= cells.Height()) break;
    for (const Range& run : runs.Row(y)) {
      const int first = std::max(0, (run.start + cellSize.width - 1) / cellSize.width);
      const int end = std::min(cells.Width(), (run.end + cellSize.width - 1) / cellSize.width);
      for (int column = first; column < end; ++column) cells.At(column, row) = kLabelBackground;
    }
  }
}

}  // namespace vesparol::zoning
