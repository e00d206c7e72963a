// Whether a region hugs an edge: the outline of a background or container that it touches, the
// image border, or the boundary of its background parent. Scratches along a page's edge and rims
// of text around a tinted area lie close to such edges with most of their pixels.

#pragma once

#include "zoning/classify/geometry/region_measures.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// Region i's distances to the run ends of the background and container regions that meet it, and
// to the window sides on the image border, in a window grown by `near` around it. When it lies in
// the box of its background parent and nothing else decides, to the sides of that box instead.
EdgeDistances MeasureEdgeWindow(const ZoningState& state, int i, int near, int edgeLimit);

struct RimDistances {
  double foundShare = 0;  // Of the sampled pixels of the region, those that found an edge.
  double meanDistance = 0;
  double nearShare = 0;
};

// Region i's distances to where background parent p ends, in a window grown by the edge limit:
// from its pixels inside p to the nearest pixel outside p or to a window side on the image border,
// and from its pixels outside p to the nearest pixel of p. Without any found distance the mean is
// the image's width plus height less 2.
RimDistances MeasureRimWindow(const ZoningState& state, int i, int p, int edgeLimit);

}  // namespace vesparol::zoning
