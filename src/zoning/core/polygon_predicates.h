// Containment and overlap of points, boxes and outlines. Every polygon test rests on one winding
// number that has its own answer for a point on the outline.

#pragma once

#include <cstdint>
#include <optional>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {

// The winding number of a point that lies on the outline, a vertex included.
inline constexpr int WINDING_ON_EDGE = 32000;

int PolygonWindingNumber(Point point, const OutlinePolygon& polygon);

// One edge's share of the winding number: 1, -1 or 0, or WINDING_ON_EDGE for a point on it. Lets
// a caller wind around a polygon whose vertices it keeps elsewhere; it must test the vertices
// themselves as well.
int EdgeWinding(Point point, Point from, Point to);

// On the outline counts as inside.
bool PointInPolygon(Point point, const OutlinePolygon& polygon);

// Every vertex of `inner` lies inside or on `outer`.
bool PolygonInsidePolygon(const OutlinePolygon& inner, const OutlinePolygon& outer);

// As PolygonInsidePolygon, and no vertex of `outer` lies inside or on `inner`.
bool PolygonContainedIn(const OutlinePolygon& inner, const OutlinePolygon& outer);

// The box's corners lie inside or on the polygon and no vertex of the polygon inside or on the
// box's outline.
bool RectangleInsidePolygon(const Box& rectangle, const OutlinePolygon& polygon);

// A vertex of the polygon lies strictly inside the box's outline, or a corner of the box strictly
// inside the polygon.
bool RectangleOverlapsPolygon(const Box& rectangle, const OutlinePolygon& polygon);

// The pixels inside both outlines; nothing when one of them crosses no row of the image.
std::optional<std::int64_t> CountPolygonOverlap(Size image, const OutlinePolygon& a,
                                                const OutlinePolygon& b);

// |x|, rounded half up. Inline, as near pairs of centroids ask it twice each.
inline int RoundAbs(double x) { return x > 0 ? Truncate(x + 0.5) : Truncate(-x + 0.5); }

}  // namespace vesparol::zoning
