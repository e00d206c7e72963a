// The frame of a skew angle, shared by everything that is aligned to it: u = x + t y runs along
// the text lines and v = y - t x across them, with t = tan(angle). The map is a turn and a scale by
// sqrt(1 + t^2), so dividing by 1 + t^2 on the way back gives image coordinates again; for small
// angles the scale hardly matters.

#pragma once

#include <cmath>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/rounding.h"

namespace vesparol {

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

  // Rows that a text line descends for each column.
  double Slope() const { return m_tangent; }

  double Along(Point p) const { return p.x + m_tangent * p.y; }
  double Across(Point p) const { return p.y - m_tangent * p.x; }

  RealPoint Corner(double u, double v) const {
    return {(u - m_tangent * v) / m_scale, (m_tangent * u + v) / m_scale};
  }

  // Rounded half away from zero.
  Point RoundedCorner(double u, double v) const {
    const RealPoint corner = Corner(u, v);
    return {RoundHalfAway(corner.x), RoundHalfAway(corner.y)};
  }

  // Also kept on the image's pixel corners.
  Point ImageCorner(double u, double v, Size image) const {
    return ClampToCorners(RoundedCorner(u, v), image);
  }

  // The extremes start at the first vertex and move only for strictly smaller or larger values.
  // All zero for an outline without vertices.
  FrameBounds Bounds(const OutlinePolygon& outline) const;

  // (umin, vmax), (umax, vmax), (umax, vmin), (umin, vmin) and the first again: at no skew
  // bottom-left, bottom-right, top-right, top-left. The corners are rounded, and not clamped.
  OutlinePolygon Rectangle(const FrameBounds& bounds) const;

  // The same with its corners kept on the image's pixel corners.
  OutlinePolygon Rectangle(const FrameBounds& bounds, Size image) const;

 private:
  double m_tangent;
  double m_scale;
};

}  // namespace vesparol
