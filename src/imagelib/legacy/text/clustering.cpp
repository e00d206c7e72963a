// Clustering works on boxes in the page's own frame, where text lines are level or upright. Boxes
// that meet belong together without question. The clusters that this leaves then tell which way
// their lines run and how far apart lines are on this page, and grow accordingly.

#include "imagelib/legacy/text/clustering.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "imagelib/legacy/text/cluster_gaps.h"
#include "imagelib/legacy/text/cluster_growth.h"
#include "imagelib/legacy/text/line_direction.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kReachInches = 0.1;

std::vector<TextCluster> OneClusterEach(std::span<const VardenmorComponent> components,
                                        std::span<const Box> pageBoxes) {
  std::vector<TextCluster> clusters;
  for (int i = 0; i < std::ssize(components); ++i) {
    if (components[i].IsPlainText()) clusters.push_back({.box = pageBoxes[i], .members = {i}});
  }
  return clusters;
}

bool AbsorbLaterNeighbours(ClusterList& list, int id) {
  std::vector<int> later = list.Neighbours(id, list[id].box);
  std::erase_if(later, [id](int other) { return other < id; });
  for (const int other : later) list.Absorb(id, other);
  return !later.empty();
}

// A cluster does not look back, so one that has grown may be left meeting an earlier one.
std::vector<TextCluster> UniteMeetingBoxes(std::vector<TextCluster> clusters) {
  ClusterList list(std::move(clusters));
  for (int id = 0; id < list.SlotCount(); ++id) {
    bool mayGrow = list.Holds(id);
    while (mayGrow) mayGrow = AbsorbLaterNeighbours(list, id);
  }
  return std::move(list).Remaining();
}

int MeanBoxArea(std::span<const TextCluster> clusters) {
  std::int64_t sum = 0;
  for (const TextCluster& cluster : clusters) sum += cluster.box.Area();
  return RoundHalfAway(Share(sum, std::ssize(clusters)));
}

// How far a neighbourhood extends, in pixels. The more the boxes have united, the tighter the page
// is set and the shorter the reach.
int NeighbourhoodReach(std::span<const TextCluster> single, std::span<const TextCluster> united,
                       int dpi) {
  const double areaRatio = Share(MeanBoxArea(united), MeanBoxArea(single));
  const double countRatio = Share(std::ssize(single), std::ssize(united));
  const double tightness = std::max((areaRatio + countRatio) / 2, 1.0);
  return std::max(RoundHalfAway(kReachInches * dpi / tightness), 1);
}

// The means over the members, weighted by their areas.
void ComputeClusterPeakWidths(std::span<TextCluster> clusters,
                              std::span<const VardenmorComponent> components) {
  for (TextCluster& cluster : clusters) {
    std::int64_t area = 0;
    std::int64_t rowSum = 0;
    std::int64_t columnSum = 0;
    for (const int member : cluster.members) {
      const VardenmorComponent& component = components[member];
      area += component.m_area;
      rowSum += component.m_area * component.m_rowPeakPitch;
      columnSum += component.m_area * component.m_columnPeakPitch;
    }
    cluster.widths = {RoundHalfAway(Share(rowSum, area)), RoundHalfAway(Share(columnSum, area))};
  }
}

}  // namespace

std::vector<TextCluster> ClusterTextComponents(std::span<const VardenmorComponent> components,
                                               std::span<const Box> pageBoxes, int dpi) {
  const std::vector<TextCluster> single = OneClusterEach(components, pageBoxes);
  std::vector<TextCluster> clusters = UniteMeetingBoxes(single);
  const int reach = NeighbourhoodReach(single, clusters, dpi);

  EstimateClusterLineDirection(clusters, components, reach);
  ComputeClusterPeakWidths(clusters, components);
  const LineGaps gaps{.vertical = EstimateClusterGap(clusters, Axis::kRows, reach, dpi),
                      .horizontal = EstimateClusterGap(clusters, Axis::kColumns, reach, dpi)};
  return GrowTextClusters(std::move(clusters), gaps);
}

}  // namespace vesparol::imagelib
