// The page's own coordinates on a skewed scan: u runs along the text lines and v across them.
// It is a rotation that also scales by 1 / cos(skew), which for small angles does not matter.

#pragma once

#include <cmath>
#include <optional>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol::imagelib {

struct SkewedExtents {
  double uMin = 0;
  double uMax = 0;
  double vMin = 0;
  double vMax = 0;
};

class SkewFrame {
 public:
  explicit SkewFrame(double skewRadians) : m_slope(std::tan(skewRadians)) {}

  // Rows that a text line descends for each column.
  double Slope() const { return m_slope; }

  // All zero for an empty outline.
  SkewedExtents DeskewedExtents(const OutlinePolygon& outline) const;

  // The extents as a rectangle in the image, from the bottom-left corner counter-clockwise. The
  // corners are rounded, and not clamped to the image.
  OutlinePolygon RectangleOutline(const SkewedExtents& extents) const;

  // That rectangle as a shape, its corners pulled into the image. Nothing when it covers no row.
  std::optional<ShapeRecord> RectangleShape(const SkewedExtents& extents, Size image) const;

  // The RectangleOutline around another outline.
  OutlinePolygon BoundingRectangle(const OutlinePolygon& outline) const {
    return RectangleOutline(DeskewedExtents(outline));
  }

 private:
  double m_slope;
};

}  // namespace vesparol::imagelib
