// Whether one outline lies inside another, by winding numbers.

#pragma once

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"

namespace vesparol::imagelib {

// For a point on an edge, the count up to that edge; so an outline is not inside itself.
int WindingNumber(Point point, const OutlinePolygon& polygon);

// Every vertex of `inner` is inside `outer`, and no vertex of `outer` is inside `inner`.
bool PolygonInside(const OutlinePolygon& inner, const OutlinePolygon& outer);

}  // namespace vesparol::imagelib
