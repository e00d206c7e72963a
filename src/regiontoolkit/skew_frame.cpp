/*
 * Measures an outline's extent in skewed coordinates and turns such an extent back into a closed
 * rectangle in image coordinates.
 */
#include "regiontoolkit/skew_frame.h"

namespace vesparol {

FrameBounds SkewFrame::Bounds(const OutlinePolygon& outline) const {
  if (outline.empty()) return {};
  // Starting from zeros would pull the origin in: with slope 0.5 the lone vertex (4, 2) gives u =
  // 5 and v = 0, so umin must be 5.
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

OutlinePolygon SkewFrame::Rectangle(const FrameBounds& bounds) const {
  return Quadrilateral(
      RoundedCorner(bounds.umin, bounds.vmax), RoundedCorner(bounds.umax, bounds.vmax),
      RoundedCorner(bounds.umax, bounds.vmin), RoundedCorner(bounds.umin, bounds.vmin));
}

OutlinePolygon SkewFrame::Rectangle(const FrameBounds& bounds, Size image) const {
  // Each corner is clamped by itself after rounding, so at a skew the result may lose its right
  // angles.
  return Quadrilateral(
      ImageCorner(bounds.umin, bounds.vmax, image), ImageCorner(bounds.umax, bounds.vmax, image),
      ImageCorner(bounds.umax, bounds.vmin, image), ImageCorner(bounds.umin, bounds.vmin, image));
}

}  // namespace vesparol
