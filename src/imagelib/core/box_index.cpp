/*
 * Files each box under the cells of a fixed grid and answers a query from the cells that the query
 * box covers. The constructor sets the bounds for good. Replace and Remove leave old entries in
 * the cells, and Meeting filters them out against the current boxes.
 */
#include "imagelib/core/box_index.h"

#include <algorithm>
#include <cstdint>

namespace vesparol::imagelib {
namespace {

// Affects only the speed.
constexpr int kCellsPerSide = 32;

int CellAt(int position, Range grid) {
  // Clamping puts outside positions in the border cells. The 1 added to the length keeps the far
  // end in the last cell and avoids dividing by 0: on a grid from 0 to 3200, position 3200 gives
  // 102400 / 3201 = 31.
  const std::int64_t offset = std::int64_t{std::clamp(position, grid.start, grid.end)} - grid.start;
  return static_cast<int>(offset * kCellsPerSide / (std::int64_t{grid.end} - grid.start + 1));
}

}  // namespace

BoxIndex::BoxIndex(std::span<const Box> boxes)
    : m_boxes(boxes.begin(), boxes.end()), m_cells(kCellsPerSide * kCellsPerSide) {
  for (const Box& box : boxes) m_bounds = Union(m_bounds, box);
  for (int item = 0; item < std::ssize(boxes); ++item) File(item, CellsOf(boxes[item]), {});
}

void BoxIndex::Replace(int item, const Box& box) {
  // Must run before m_boxes changes, since the old box tells which cells already list the item. A
  // removed item is filed in full again.
  File(item, CellsOf(box), m_boxes[item] ? CellsOf(*m_boxes[item]) : Box{});
  m_boxes[item] = box;
}

std::vector<int> BoxIndex::Meeting(const Box& box) const {
  std::vector<int> items;
  const Box cells = CellsOf(box);
  for (int y = cells.y0; y < cells.y1; ++y) {
    for (int x = cells.x0; x < cells.x1; ++x) {
      for (const int item : m_cells[y * kCellsPerSide + x]) {
        if (m_boxes[item] && BoxesMeet(*m_boxes[item], box)) items.push_back(item);
      }
    }
  }
  std::ranges::sort(items);
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return items;
}

// The far sides count as part of the box, so that boxes which only touch share a cell.
Box BoxIndex::CellsOf(const Box& box) const {
  return {CellAt(box.x0, m_bounds.Columns()), CellAt(box.x1, m_bounds.Columns()) + 1,
          CellAt(box.y0, m_bounds.Rows()), CellAt(box.y1, m_bounds.Rows()) + 1};
}

void BoxIndex::File(int item, const Box& cells, const Box& cellsDone) {
  if (BoxInsideBox(cells, cellsDone)) return;
  for (int y = cells.y0; y < cells.y1; ++y) {
    for (int x = cells.x0; x < cells.x1; ++x) {
      if (BoxInsideBox({x, x + 1, y, y + 1}, cellsDone)) continue;
      m_cells[y * kCellsPerSide + x].push_back(item);
    }
  }
}

}  // namespace vesparol::imagelib
