#include "regiontoolkit/outline.h"

namespace vesparol {

OutlinePolygon BoxOutline(const Box& box) {
  return Quadrilateral({box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1});
}

Box PointListBounds(const OutlinePolygon& outline) {
  if (outline.empty()) return {};
  const auto boxOf = [](Point vertex) { return Box{vertex.x, vertex.x, vertex.y, vertex.y}; };
  Box bounds = boxOf(outline.front());
  for (const Point vertex : outline) bounds = Union(bounds, boxOf(vertex));
  return bounds;
}

OutlinePolygon Translated(OutlinePolygon outline, Point by) {
  for (Point& vertex : outline) vertex = {vertex.x + by.x, vertex.y + by.y};
  return outline;
}

OutlinePolygon ClampToCorners(OutlinePolygon outline, Size image) {
  for (Point& vertex : outline) vertex = ClampToCorners(vertex, image);
  return outline;
}

}  // namespace vesparol
