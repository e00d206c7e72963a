// Measurements of one region that the geometry scoring weighs: its ink along its text lines, how
// much of it lies off the gray bands of the backgrounds that overlap it, and how far its pixels
// lie from marked edges or from the sides of another region's box.

#pragma once

#include <cstdint>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/run_shape.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Ink is the region's pixels at another level than its own. Lines run along the region's skew in
// its text direction; extents are across them, in pixels. All 0 when nothing was measured.
struct AlongSkewMeasures {
  int largestExtent = 0;
  int smallestExtent = 0;
  double meanExtent = 0;
  int lineCount = 0;
  double inkShare = 0;  // Of the region's pixels.
  int longestRun = 0;   // Of ink along a line.
  double meanRun = 0;
  int runEdges = 0;  // Twice the number of ink runs.
};

// Nothing is measured for an empty box, an outline without vertices or a parent that is no index.
AlongSkewMeasures MeasureAlongSkew(const ZoningState& state, int i);

struct NeighbourLevelOccupancy {
  ZoningStatus status = ZS_OK;  // ZS_FAILED: the region's outline crosses no row.
  std::int64_t count = 0;       // The region's pixels off the bands of overlapping backgrounds.
  double share = 0;             // Of the region's area.
  double overlapShare = 0;      // The largest overlap with one background, of the region's area.
};

// Builds the region's histograms when it has none. All 0 for an invalid index or a depth that
// has no gray plane.
NeighbourLevelOccupancy MeasureNeighbourLevelOccupancy(ZoningState& state, int i);

// How far the pixels visited lie from the nearest mark, or box side, and the share of them within
// the limit. Both 0 when no pixel was counted.
struct EdgeDistances {
  double meanDistance = 0;
  double nearShare = 0;
};

// Every `step.x`-th pixel of each run from its start, on every `step.y`-th row of the window, is
// measured to the nearest mark in its column or its row; a pixel with neither is left out. Both 0
// for a window that does not lie inside the image or a step below 1.
EdgeDistances MeasureRowColumnOccupancy(const Window& edges, const RunShape& shape, Label mark,
                                        int limit, Point step);

// Every pixel of region a is measured to the nearest of the four lines through the sides of b's
// box, inside the box or not. Both 0 unless a and b are different valid indexes.
EdgeDistances MeasureDistanceToBox(const ZoningState& state, int a, int b, int limit);

}  // namespace vesparol::zoning
