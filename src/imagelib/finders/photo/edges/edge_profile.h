// How much of each skewed line through the image lies on edges.

#pragma once

#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/profile_bin.h"
#include "regiontoolkit/skew_frame.h"

namespace vesparol::imagelib {

// The foreground of an edge map. It is projected up to two dozen times, and is mostly sparse, so a
// list is cheaper to go through than the map.
struct EdgePixels {
  Size image;
  std::vector<Point> points;
};

EdgePixels ListEdgePixels(const LabelMap& edges);

struct EdgeProfile {
  // For lines one pixel apart: their pixels inside the image, and the edge pixels among them.
  std::vector<ProfileBin> bins;
  double firstIntercept = 0;  // The v of the first skewed row, or the u of the first column.
};

// Along the skewed rows and along the skewed columns, in one pass over the edges.
struct EdgeProfiles {
  EdgeProfile rows;
  EdgeProfile columns;
};

EdgeProfiles ProjectEdges(const EdgePixels& edges, const SkewFrame& frame);

}  // namespace vesparol::imagelib
