/*
 * Converts between image pixels and axes that follow the skew. An outline is measured by
 * projecting its vertices on those axes, and the extents found are turned back into four image
 * corners, from which a shape can be built.
 */
#include "imagelib/core/skew_frame.h"

#include <algorithm>

#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

// With a slope of 0.1 the point (100, 50) has u = 105 and v = 40.
SkewedExtents ExtentsOf(Point vertex, double slope) {
  const double u = vertex.x + vertex.y * slope;
  const double v = vertex.y - vertex.x * slope;
  return {u, u, v, v};
}

Point ImageCorner(double u, double v, double slope) {
  // Undoes the scaling of both projections: u = 105 and v = 40 give 101 / 1.01 = 100 and 50.5 /
  // 1.01 = 50.
  const double scale = slope * slope + 1.0;
  return {RoundHalfAway((u - slope * v) / scale), RoundHalfAway((slope * u + v) / scale)};
}

}  // namespace

SkewedExtents SkewFrame::DeskewedExtents(const OutlinePolygon& outline) const {
  if (outline.empty()) return {};
  // Starting from a real vertex rather than zeros keeps the origin out of the extents.
  SkewedExtents all = ExtentsOf(outline.front(), m_slope);
  for (const Point vertex : outline) {
    const SkewedExtents one = ExtentsOf(vertex, m_slope);
    all = {std::min(all.uMin, one.uMin), std::max(all.uMax, one.uMax), std::min(all.vMin, one.vMin),
           std::max(all.vMax, one.vMax)};
  }
  return all;
}

OutlinePolygon SkewFrame::RectangleOutline(const SkewedExtents& extents) const {
  // Rows grow downwards, so vMax is the bottom edge.
  return Quadrilateral(ImageCorner(extents.uMin, extents.vMax, m_slope),
                       ImageCorner(extents.uMax, extents.vMax, m_slope),
                       ImageCorner(extents.uMax, extents.vMin, m_slope),
                       ImageCorner(extents.uMin, extents.vMin, m_slope));
}

std::optional<ShapeRecord> SkewFrame::RectangleShape(const SkewedExtents& extents,
                                                     Size image) const {
  return ShapeFromOutline(ClampToCorners(RectangleOutline(extents), image), image);
}

}  // namespace vesparol::imagelib
