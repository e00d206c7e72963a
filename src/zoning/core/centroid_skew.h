// The skew of text from the way its components line up. The centroids of the connected
// components vote, pair by pair, for the angle of the line through them, folded so that pairs
// along a line and pairs across the lines both vote for the rotation; the peak of the smoothed
// angle histogram is the skew.

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Every pair votes. Nothing for fewer than 20 components or no clear peak.
struct PageCentroidSkew {
  ZoningStatus status = ZS_OK;  // Fails when a counted component cannot be traced again.
  std::optional<double> skew;   // Radians.
};
PageCentroidSkew EstimatePageSkewFromCentroids(const LabelMap& map);

// A quarter of the pairs vote; the near pairs then check the peak and tell whether the
// components line up along rows or along columns. The scores run from 0 to twice the map's
// width (rows) or height (columns); the caller weighs them against the map's size.
struct BlobCentroidSkew {
  ZoningStatus status = ZS_OK;
  std::optional<double> skew;  // Set when a peak was accepted.
  int score = 0;
  int horizontalScore = 0;
  int verticalScore = 0;
};
BlobCentroidSkew EstimateBlobSkewFromCentroids(const LabelMap& map, int unit);

// The votes that both forms smooth, one count in each pair's bin, from 0 to twice
// kLevelPairBin: every pair, or for the blob form the pairs of an even first point and an odd
// distance.
std::vector<std::int64_t> CountCentroidPairVotes(std::span<const RealPoint> centroids,
                                                 bool sampled);

}  // namespace vesparol::zoning
