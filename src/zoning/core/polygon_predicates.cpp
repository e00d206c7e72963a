// Every containment test here rests on one winding number. An edge counts when it crosses the
// point's row: rising edges that pass to the right of the point add one, falling edges that pass
// to its left take one away. The row test takes an edge's lower end and leaves out its upper one,
// so that a vertex on the row is counted once. A point on an edge has its own answer, because the
// callers treat the outline as inside for some tests and as outside for others.
//
// A vertex is caught by the edges around it only when the outline goes on past it; at a lowest
// vertex neither edge reaches the point's row from above, so vertices are tested on their own.

#include "zoning/core/polygon_predicates.h"

#include <algorithm>
#include <cstddef>

#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_sets.h"

namespace vesparol::zoning {
namespace {

// Nothing beyond the extremes of a polygon's vertices can lie inside or on it.
class BoundedPolygon {
 public:
  explicit BoundedPolygon(const OutlinePolygon& polygon)
      : m_polygon(polygon), m_bounds(PointListBounds(polygon)) {}

  int Winding(Point point) const {
    if (m_polygon.empty() || point.x < m_bounds.x0 || point.x > m_bounds.x1 ||
        point.y < m_bounds.y0 || point.y > m_bounds.y1) {
      return 0;
    }
    return PolygonWindingNumber(point, m_polygon);
  }

  bool HasInsideOrOn(Point point) const { return Winding(point) != 0; }

  bool HasStrictlyInside(Point point) const {
    const int winding = Winding(point);
    return winding != 0 && winding != WINDING_ON_EDGE;
  }

 private:
  const OutlinePolygon& m_polygon;
  Box m_bounds;
};

bool AllInsideOrOn(const OutlinePolygon& points, const BoundedPolygon& polygon) {
  return std::ranges::all_of(points, [&](Point p) { return polygon.HasInsideOrOn(p); });
}

bool AnyInsideOrOn(const OutlinePolygon& points, const BoundedPolygon& polygon) {
  return std::ranges::any_of(points, [&](Point p) { return polygon.HasInsideOrOn(p); });
}

bool AnyStrictlyInside(const OutlinePolygon& points, const BoundedPolygon& polygon) {
  return std::ranges::any_of(points, [&](Point p) { return polygon.HasStrictlyInside(p); });
}

}  // namespace

int EdgeWinding(Point point, Point from, Point to) {
  const int rowFromStart = from.y - point.y;
  const int rowFromEnd = to.y - point.y;
  const auto side = [&] {
    return CrossProduct2D({from.x - point.x, rowFromStart}, {to.x - from.x, to.y - from.y});
  };
  if (rowFromStart <= 0 && rowFromEnd >= 1) {
    const std::int64_t cross = side();
    if (cross == 0) return WINDING_ON_EDGE;
    return cross > 0 ? 1 : 0;
  }
  if (rowFromStart >= 1 && rowFromEnd <= 0) {
    const std::int64_t cross = side();
    if (cross == 0) return WINDING_ON_EDGE;
    return cross < 0 ? -1 : 0;
  }
  if (rowFromStart == 0 && rowFromEnd == 0) {
    const int startOffset = from.x - point.x;
    const int endOffset = to.x - point.x;
    if ((startOffset <= 0 && 0 <= endOffset) || (endOffset <= 0 && 0 <= startOffset)) {
      return WINDING_ON_EDGE;
    }
  }
  return 0;
}

int PolygonWindingNumber(Point point, const OutlinePolygon& polygon) {
  if (std::ranges::find(polygon, point) != polygon.end()) return WINDING_ON_EDGE;
  int winding = 0;
  for (std::size_t i = 1; i < polygon.size(); ++i) {
    const int share = EdgeWinding(point, polygon[i - 1], polygon[i]);
    if (share == WINDING_ON_EDGE) return WINDING_ON_EDGE;
    winding += share;
  }
  return winding;
}

bool PointInPolygon(Point point, const OutlinePolygon& polygon) {
  return BoundedPolygon(polygon).HasInsideOrOn(point);
}

bool PolygonInsidePolygon(const OutlinePolygon& inner, const OutlinePolygon& outer) {
  return AllInsideOrOn(inner, BoundedPolygon(outer));
}

bool PolygonContainedIn(const OutlinePolygon& inner, const OutlinePolygon& outer) {
  return PolygonInsidePolygon(inner, outer) && !AnyInsideOrOn(outer, BoundedPolygon(inner));
}

bool RectangleInsidePolygon(const Box& rectangle, const OutlinePolygon& polygon) {
  const OutlinePolygon corners =
      Quadrilateral({rectangle.x0, rectangle.y0}, {rectangle.x1, rectangle.y0},
                    {rectangle.x1, rectangle.y1}, {rectangle.x0, rectangle.y1});
  return AllInsideOrOn(corners, BoundedPolygon(polygon)) &&
         !AnyInsideOrOn(polygon, BoundedPolygon(corners));
}

bool RectangleOverlapsPolygon(const Box& rectangle, const OutlinePolygon& polygon) {
  const OutlinePolygon corners =
      Quadrilateral({rectangle.x0, rectangle.y0}, {rectangle.x0, rectangle.y1},
                    {rectangle.x1, rectangle.y1}, {rectangle.x1, rectangle.y0});
  const OutlinePolygon fourCorners(corners.begin(), corners.end() - 1);
  return AnyStrictlyInside(polygon, BoundedPolygon(corners)) ||
         AnyStrictlyInside(fourCorners, BoundedPolygon(polygon));
}

std::optional<std::int64_t> CountPolygonOverlap(Size image, const OutlinePolygon& a,
                                                const OutlinePolygon& b) {
  const RunShape runsA = ScanConvertPolygon(a, image.height);
  if (runsA.IsEmpty()) return std::nullopt;
  const RunShape runsB = ScanConvertPolygon(b, image.height);
  if (runsB.IsEmpty()) return std::nullopt;
  // Within a shape the runs of a row never overlap, so a column that both shapes cover is a
  // common pixel; only the image's columns count.
  return MeasureRunShapeOverlap({runsA, image.Bounds()}, {runsB, image.Bounds()});
}

}  // namespace vesparol::zoning
