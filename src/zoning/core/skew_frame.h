// The frame of a skew angle, shared by the rectangles that are aligned to it: u = x + t y runs
// along the lines and v = y - t x across them, with t = tan(angle). The map is a turn and a scale
// by sqrt(1 + t^2), so dividing by 1 + t^2 on the way back gives image coordinates again.

#pragma once

#include <cmath>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"

namespace vesparol::zoning {

// Half a degree in radians: below it a region counts as upright and its box stands for its
// rectangle.
inline constexpr double kLeastTurnedSkew = 0.008726646259972222;

struct FrameBounds {
  double umin = 0;
  double umax = 0;
  double vmin = 0;
  double vmax = 0;
};

class SkewFrame {
 public:
  explicit SkewFrame(double angle)
      : m_tangent(std::tan(angle)), m_scale(1 + m_tangent * m_tangent) {}

  double Along(Point p) const { return p.x + m_tangent * p.y; }
  double Across(Point p) const { return p.y - m_tangent * p.x; }

  RealPoint Corner(double u, double v) const {
    return {(u - m_tangent * v) / m_scale, (m_tangent * u + v) / m_scale};
  }

  // Rounded half away from zero and kept on the image's pixel corners.
  Point ImageCorner(double u, double v, Size image) const {
    const RealPoint corner = Corner(u, v);
    return ClampToCorners(Point{RoundHalfAway(corner.x), RoundHalfAway(corner.y)}, image);
  }

  // The extremes start at the first vertex and move only for strictly smaller or larger values.
  // The outline must have a vertex.
  FrameBounds Bounds(const OutlinePolygon& outline) const {
    FrameBounds bounds{Along(outline.front()), Along(outline.front()), Across(outline.front()),
                       Across(outline.front())};
    for (const Point vertex : outline) {
      const double u = Along(vertex);
      const double v = Across(vertex);
      if (u < bounds.umin) bounds.umin = u;
      if (u > bounds.umax) bounds.umax = u;
      if (v < bounds.vmin) bounds.vmin = v;
      if (v > bounds.vmax) bounds.vmax = v;
    }
    return bounds;
  }

  // P1 (umin, vmax), P2 (umax, vmax), P3 (umax, vmin), P4 (umin, vmin) and P1 again: at no skew
  // bottom-left, bottom-right, top-right, top-left.
  OutlinePolygon Rectangle(const FrameBounds& bounds, Size image) const {
    return Quadrilateral(
        ImageCorner(bounds.umin, bounds.vmax, image), ImageCorner(bounds.umax, bounds.vmax, image),
        ImageCorner(bounds.umax, bounds.vmin, image), ImageCorner(bounds.umin, bounds.vmin, image));
  }

 private:
  double m_tangent;
  double m_scale;
};

}  // namespace vesparol::zoning
