// How close the pieces of a line lie: the distance between two regions, the intervals of a band
// that lie beyond the joinable ones, and the gap that separates spaces within a line from the
// spaces between lines.

#pragma once

#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/shape_record.h"
#include "zoning/core/state.h"
#include "zoning/final/aligned/line_measures.h"

namespace vesparol::zoning {

// Distances between the regions that take part, as their shapes stood when this was made: 0 for
// shapes that share a pixel, otherwise the box gaps across and down, each at least 1. A pair in
// which a region does not take part, and a region with itself, are width + height apart.
class RegionGaps {
 public:
  RegionGaps(const ZoningState& state, const std::vector<bool>& takingPart);

  int Gap(int i, int j) const;

 private:
  bool SharePixel(int i, int j) const;

  int m_far = 0;
  std::vector<bool> m_takingPart;
  std::vector<Box> m_boxes;
  // Pixels are compared once, when the gaps are made: for each region, the regions that share one
  // with it, in ascending order. Every other gap follows from the boxes.
  std::vector<std::vector<int>> m_sharing;
};

// How a region stands towards a set grown along a band.
enum JoinFlag : int {
  kLeftOut = 0,
  kMayJoin = 1,
  kCountsOnly = 2,  // In the band, may not join, but its position counts.
};

// Regions that only count and lie wholly beyond the span of the joinable ones are left out.
void DropOutlyingIntervals(std::vector<JoinFlag>& flags, const AlignedMeasures& measures,
                           Axis axis);

// The gaps from each interval to its nearest neighbour on either side, counted in bins 0 to
// span - 1: after it, the one that starts next; before it, of those that start no later and end
// earlier, the one that ends last. Overlapping neighbours are 0 apart; wider gaps are not counted.
std::vector<int> NearestGapHistogram(const std::vector<Range>& intervals, int span);

// The typical gap between the flagged intervals along the band, from the valley after the main
// peak of their nearest-neighbour gaps; `size` is the seed's band thickness.
int EstimateTypicalGap(const std::vector<JoinFlag>& flags, const AlignedMeasures& measures,
                       Axis axis, double size);

}  // namespace vesparol::zoning
