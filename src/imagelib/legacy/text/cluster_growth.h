// Clusters grow from line to line into blocks of text.

#pragma once

#include <vector>

#include "imagelib/legacy/text/clusters.h"

namespace vesparol::imagelib {

// How far a cluster looks for its next line, in pixels.
struct LineGaps {
  int vertical = 0;    // Between level lines.
  int horizontal = 0;  // Between lines that run down the page.
};

// The clusters that are left, in their order. Weights and peak widths must have been set.
std::vector<TextCluster> GrowTextClusters(std::vector<TextCluster> clusters, LineGaps gaps);

}  // namespace vesparol::imagelib
