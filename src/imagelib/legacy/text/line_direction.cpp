// Neighbouring words are all of one height but of many lengths. So the lines run in the direction
// for which more of a neighbourhood agrees on a single peak width.

#include "imagelib/legacy/text/line_direction.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

// The widths that agree with a given one, as multiples of it.
constexpr double kAgreeingMinRatio = 0.73;
constexpr double kAgreeingMaxRatio = 1.27;

// How many pixels of components there are for each peak width.
using AreaByWidth = std::map<int, std::int64_t>;

struct WidthCensus {
  AreaByWidth rows;
  AreaByWidth columns;

  void Add(const VardenmorComponent& component) {
    rows[component.m_rowPeakPitch] += component.m_area;
    columns[component.m_columnPeakPitch] += component.m_area;
  }
  void Add(const WidthCensus& other) {
    for (const auto& [width, area] : other.rows) rows[width] += area;
    for (const auto& [width, area] : other.columns) columns[width] += area;
  }
};

// Both ends are included.
std::int64_t AreaBetween(const AreaByWidth& areas, int narrowest, int widest) {
  std::int64_t sum = 0;
  for (auto it = areas.lower_bound(narrowest); it != areas.end() && it->first <= widest; ++it) {
    sum += it->second;
  }
  return sum;
}

// The greatest share of the area that agrees with any one width.
double DominantWidthShare(const AreaByWidth& areas) {
  if (areas.empty()) return 0;
  const int narrowest = areas.begin()->first;
  const int widest = areas.rbegin()->first;
  std::int64_t best = 0;
  for (int width = narrowest; width <= widest; ++width) {
    best = std::max(best, AreaBetween(areas, RoundHalfAway(kAgreeingMinRatio * width),
                                      RoundHalfAway(kAgreeingMaxRatio * width)));
  }
  return Share(best, AreaBetween(areas, narrowest, widest));
}

// The winning direction counts for more the clearer its lead and the larger its own share.
double DirectionWeight(const WidthCensus& census) {
  const double rowShare = DominantWidthShare(census.rows);
  const double columnShare = DominantWidthShare(census.columns);
  if (rowShare == columnShare) return kUndecidedWeight;
  const double winner = std::max(rowShare, columnShare);
  const double lean = (winner / (rowShare + columnShare) - 0.5) * winner;
  return rowShare > columnShare ? kUndecidedWeight + lean : kUndecidedWeight - lean;
}

}  // namespace

void EstimateClusterLineDirection(std::span<TextCluster> clusters,
                                  std::span<const VardenmorComponent> components, int reach) {
  std::vector<WidthCensus> censuses;
  censuses.reserve(clusters.size());
  for (const TextCluster& cluster : clusters) {
    WidthCensus& census = censuses.emplace_back();
    for (const int member : cluster.members) census.Add(components[member]);
  }

  const BoxIndex index = IndexClusters(clusters);
  for (TextCluster& cluster : clusters) {
    WidthCensus neighbourhood;
    for (const int neighbour : index.Meeting(Grown(cluster.box, reach, reach))) {
      neighbourhood.Add(censuses[neighbour]);
    }
    cluster.weight = DirectionWeight(neighbourhood);
  }
}

}  // namespace vesparol::imagelib
