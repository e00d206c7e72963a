// The skew of one shape from its four outer edges: a line is fitted to each, every edge weighs by
// its support and straightness, an edge that disagrees with the opposite one and is much weaker
// drops out, and the angles of the dominant direction are averaged.

#pragma once

#include "regiontoolkit/label_map.h"

namespace vesparol::zoning {

// Edges by side, as bits.
inline constexpr int kBottomEdge = 8;
inline constexpr int kTopEdge = 4;
inline constexpr int kLeftEdge = 2;
inline constexpr int kRightEdge = 1;

struct EdgeSkew {
  double skew = 0;     // Radians; positive when lines descend to the right.
  bool valid = false;  // The support is large enough for the size of the map.
};

// Of the foreground of `map`. `unit` is one inch in pixels.
EdgeSkew EstimateSkewFromEdges(const LabelMap& map, int unit);

struct WeightedEdgeSkew {
  double skew = 0;
  int totalWeight = 0;  // The support of the edges averaged.
  int edgeMask = 0;     // The edges averaged, or every edge with weight; see below.
  int weightBottom = 0;
  int weightTop = 0;
  int weightLeft = 0;
  int weightRight = 0;
};

// As EstimateSkewFromEdges, but points of the edges in `borderEdges` that lie on the map's border
// are ignored, since the image border would pass for a straight edge, and each edge needs a
// weight of half its side. The mask that comes back holds the edges averaged when
// `reportUsedEdges` is set, else every edge with weight. A map of no size gives all zero and
// `borderEdges` as the mask; one without foreground all zero and an empty mask.
WeightedEdgeSkew EstimateSkewFromEdgesWeighted(const LabelMap& map, int borderEdges,
                                               bool reportUsedEdges, int unit);

}  // namespace vesparol::zoning
