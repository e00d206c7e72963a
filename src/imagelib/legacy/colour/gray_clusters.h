// The distinct shades of one colour.

#pragma once

#include <array>
#include <optional>
#include <vector>

#include "regiontoolkit/shape_counts.h"

namespace vesparol::imagelib {

struct GrayClusters {
  std::vector<double> centres;  // Gray levels, in the order found.

  // For each gray level that occurs, an index into `centres`, or kNone for a stray.
  std::array<int, kLevelCount> clusterOf{};
};

// A histogram of very few pixels has no clusters. Nothing when there are too many to follow.
std::optional<GrayClusters> FindGrayClusters(const LevelCounts& histogram);

}  // namespace vesparol::imagelib
