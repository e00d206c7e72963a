// Finds the boxes that meet a given one without visiting the others, of which a dirty scan has tens
// of thousands. Each box is filed under the cells of a coarse grid that it reaches into.

#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

template <typename Record>
std::vector<Box> BoxesOf(const std::vector<Record>& records) {
  std::vector<Box> boxes(records.size());
  std::ranges::transform(records, boxes.begin(), &Record::m_box);
  return boxes;
}

// An item is the position of a box in the list that the index was made from.
class BoxIndex {
 public:
  explicit BoxIndex(std::span<const Box> boxes);

  void Replace(int item, const Box& box);
  void Remove(int item) { m_boxes[item].reset(); }

  // In ascending order, the items for which BoxesMeet holds.
  std::vector<int> Meeting(const Box& box) const;

 private:
  Box CellsOf(const Box& box) const;
  void File(int item, const Box& cells, const Box& cellsDone);

  Box m_bounds;  // Of the grid, whose outermost cells also take what lies beyond it.
  std::vector<std::optional<Box>> m_boxes;
  std::vector<std::vector<int>> m_cells;  // May list items that have since gone.
};

}  // namespace vesparol::imagelib
