/*
 * Checks the order in which boxes are read, row by row and, with the axes swapped, column by
 * column. Each case pairs a list of boxes with the input positions expected after ordering. The
 * boxes are ordered by rows, then mirrored and ordered by columns, and both runs have to give the
 * same list.
 */
#include "imagelib/finders/common/reading_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesparol::imagelib {
namespace {

// Where each box of the result stood before.
std::vector<int> OrderOf(const std::vector<Box>& boxes, Axis lines) {
  std::vector<VardenmorComponent> components;
  for (const Box& box : boxes) {
    const int tag = static_cast<int>(components.size());
    VardenmorComponent& component = components.emplace_back();
    component.m_box = box;
    // An unrelated count carries the input index through the ordering, so the result can be read
    // back as old positions.
    component.m_rowPeakCount = tag;
  }
  lines == Axis::kRows ? OrderRowMajor(components) : OrderColumnMajor(components);
  std::vector<int> order;
  for (const VardenmorComponent& component : components) order.push_back(component.m_rowPeakCount);
  return order;
}

TEST(ReadingOrder, RowsAndTheirMirrorImageColumns) {
  // In the grid, box 3 at the top left comes first, then box 1 to its right, then 2 and 0 of the
  // lower row. In the case after it, box 1 starts at y = 9, above box 0's bottom at 10, and shares
  // its row; a start at y = 10 no longer does.
  const struct {
    const char* name;
    std::vector<Box> boxes;
    std::vector<int> order;
  } cases[] = {
      {"nothing", {}, {}},
      {"a grid",
       {{20, 30, 20, 30}, {20, 30, 0, 10}, {0, 10, 20, 30}, {0, 10, 0, 10}},
       {3, 1, 2, 0}},
      {"the right one starts higher",
       {{20, 30, 0, 10}, {0, 10, 9, 19}, {20, 30, 20, 30}, {1, 11, 22, 32}},
       {1, 0, 3, 2}},
      {"starting at the bottom of a row is the next row",
       {{20, 30, 0, 10}, {0, 10, 10, 20}},
       {0, 1}},
      {"a tall box gathers all beside it",
       {{40, 50, 0, 50}, {20, 30, 5, 15}, {0, 10, 30, 40}},
       {2, 1, 0}},
      {"unless it is leftmost too", {{0, 10, 0, 50}, {40, 50, 5, 15}, {20, 30, 30, 40}}, {0, 1, 2}},
      {"equal left sides keep the list's order",
       {{0, 10, 6, 9}, {0, 10, 2, 5}, {20, 30, 0, 10}},
       {0, 1, 2}},
      {"of equal tops the first makes the row",
       {{40, 50, 0, 10}, {20, 30, 0, 50}, {0, 10, 30, 40}},
       {1, 0, 2}},
      {"empty, inverted and far-off boxes",
       {{9000, 9000, 9000, 9000}, {5, 0, 8, 2}, {7, 7, -3, -3}, {-4, 6, 20, 30}},
       {2, 1, 3, 0}},
  };
  for (const auto& [name, boxes, order] : cases) {
    EXPECT_EQ(OrderOf(boxes, Axis::kRows), order) << name;
    std::vector<Box> mirrored;
    // Swapping x and y turns rows into columns: {20, 30, 0, 10} becomes {0, 10, 20, 30}.
    for (const Box& box : boxes) mirrored.push_back({box.y0, box.y1, box.x0, box.x1});
    EXPECT_EQ(OrderOf(mirrored, Axis::kColumns), order) << name;
  }
}

}  // namespace
}  // namespace vesparol::imagelib
