// Once the boxes are sorted by their tops, every row is a stretch of that list. It remains to find
// where each stretch ends and to sort it from left to right. Columns are the rows of the
// transposed boxes.

#include "imagelib/finders/common/reading_order.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <utility>

#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {
namespace {

// Indexes into `boxes`.
std::vector<int> RowMajorOrder(std::span<const Box> boxes) {
  const auto byTop = [&](int i) { return std::pair(boxes[i].y0, i); };
  const auto byLeft = [&](int i) { return std::pair(boxes[i].x0, i); };

  std::vector<int> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, {}, byTop);

  // Among the boxes that remain when its turn comes.
  std::vector<bool> isLeftmost(boxes.size());
  int leftmost = kNone;
  for (auto i = order.rbegin(); i != order.rend(); ++i) {
    if (leftmost == kNone || byLeft(*i) < byLeft(leftmost)) leftmost = *i;
    isLeftmost[*i] = leftmost == *i;
  }

  for (auto row = order.begin(); row != order.end();) {
    const int topmost = *row;
    const auto startsLower = [&](int i) { return boxes[i].y0 >= boxes[topmost].y1; };
    const auto end =
        isLeftmost[topmost] ? row + 1 : std::find_if(row + 1, order.end(), startsLower);
    std::ranges::sort(row, end, {}, byLeft);
    row = end;
  }
  return order;
}

Box Transposed(const Box& box) { return {box.y0, box.y1, box.x0, box.x1}; }

void OrderInLines(std::vector<VardenmorComponent>& components, Axis lines) {
  std::vector<Box> boxes;
  for (const VardenmorComponent& component : components) {
    boxes.push_back(lines == Axis::kRows ? component.m_box : Transposed(component.m_box));
  }
  std::vector<VardenmorComponent> ordered;
  ordered.reserve(components.size());
  for (const int i : RowMajorOrder(boxes)) ordered.push_back(std::move(components[i]));
  components = std::move(ordered);
}

}  // namespace

void OrderRowMajor(std::vector<VardenmorComponent>& components) {
  OrderInLines(components, Axis::kRows);
}

void OrderColumnMajor(std::vector<VardenmorComponent>& components) {
  OrderInLines(components, Axis::kColumns);
}

}  // namespace vesparol::imagelib
