// A point's winding number counts the edges that cross its row to the right of it: one up for each
// that runs down the page, one down for each that runs up. Edges on other rows do not matter, which
// keeps the test cheap even for two ragged outlines of a hundred thousand vertices.

#include "imagelib/core/containment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesparol::imagelib {
namespace {

// The count for one point, as the edges of a polygon go by in order.
class Winding {
 public:
  explicit Winding(Point point) : m_point(point) {}

  int Row() const { return m_point.y; }
  int Count() const { return m_count; }
  bool IsInside() const { return m_count != 0; }

  void PassEdge(Point from, Point to) {
    if (m_onEdge) return;
    const Point start{from.x - m_point.x, from.y - m_point.y};
    const Point end{to.x - m_point.x, to.y - m_point.y};
    if (start.y == 0 && end.y == 0) {
      m_onEdge = std::min(start.x, end.x) <= 0 && std::max(start.x, end.x) >= 0;
    } else if ((start.y > 0) != (end.y > 0)) {
      const int direction = end.y > 0 ? 1 : -1;
      const std::int64_t side = CrossProduct2D(start, end) * direction;
      if (side > 0) m_count += direction;
      m_onEdge = side == 0;
    }
  }

 private:
  Point m_point;
  int m_count = 0;
  bool m_onEdge = false;
};

// For all the points at once, in no particular order.
std::vector<Winding> WindAround(const std::vector<Point>& points, const OutlinePolygon& polygon) {
  std::vector<Winding> windings(points.begin(), points.end());
  std::ranges::sort(windings, {}, &Winding::Row);
  for (std::size_t i = 1; i < polygon.size(); ++i) {
    const Point from = polygon[i - 1];
    const Point to = polygon[i];
    auto winding = std::ranges::lower_bound(windings, std::min(from.y, to.y), {}, &Winding::Row);
    for (; winding != windings.end() && winding->Row() <= std::max(from.y, to.y); ++winding) {
      winding->PassEdge(from, to);
    }
  }
  return windings;
}

}  // namespace

int WindingNumber(Point point, const OutlinePolygon& polygon) {
  return WindAround({point}, polygon).front().Count();
}

bool PolygonInside(const OutlinePolygon& inner, const OutlinePolygon& outer) {
  return std::ranges::all_of(WindAround(inner, outer), &Winding::IsInside) &&
         std::ranges::none_of(WindAround(outer, inner), &Winding::IsInside);
}

}  // namespace vesparol::imagelib
