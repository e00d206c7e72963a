// A region as a closed polygon on pixel corners.

#pragma once

#include <vector>

#include "regiontoolkit/geometry.h"

namespace vesparol {

// The last vertex repeats the first. Traced outlines have only level and upright edges; those
// built as turned rectangles have sloped ones.
using OutlinePolygon = std::vector<Point>;

// Four corners and the closing vertex. An outline with fewer is no region.
inline constexpr int kRectangleVertexCount = 5;

inline OutlinePolygon Quadrilateral(Point a, Point b, Point c, Point d) { return {a, b, c, d, a}; }

// Clockwise from the top-left corner, as tracing a filled box gives it.
OutlinePolygon BoxOutline(const Box& box);

// The extremes of the vertices, which for an outline are its half-open box. All zero without any.
Box PointListBounds(const OutlinePolygon& outline);

OutlinePolygon Translated(OutlinePolygon outline, Point by);
OutlinePolygon ClampToCorners(OutlinePolygon outline, Size image);

}  // namespace vesparol
