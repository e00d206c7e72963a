// The clusters that are surest of their line direction go first. Each looks across its lines, as
// far as the page's usual gap, and absorbs the neighbours set in the same size of type, again and
// again. A neighbour in another size, such as a heading, is a wall that it does not grow past.

#include "imagelib/legacy/text/cluster_growth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <span>
#include <utility>

namespace vesparol::imagelib {
namespace {

constexpr double kLevelMinWeight = 0.499999;  // An undecided cluster counts as level.

struct Candidate {
  int id = kNone;
  int distance = 0;  // As DistanceAcross.
  bool isCompatible = false;
  bool hasSmallerType = false;
};

std::vector<int> OrderClustersByCertainty(std::span<const TextCluster> clusters) {
  std::vector<int> order(clusters.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, std::greater{}, [&](int id) {
    return std::abs(clusters[id].weight - kUndecidedWeight);
  });
  return order;
}

std::vector<Candidate> FindCandidates(const ClusterList& list, int grower, Axis lines, int gap) {
  const TextCluster& cluster = list[grower];
  std::vector<Candidate> candidates;
  for (const int id : list.Neighbours(grower, GrownAcross(cluster.box, gap, lines))) {
    const TextCluster& other = list[id];
    candidates.push_back(
        {.id = id,
         .distance = DistanceAcross(cluster.box, other.box, lines),
         .isCompatible = LineHeightsMatch(cluster, other, lines),
         .hasSmallerType = other.widths.LineHeight(lines) < cluster.widths.LineHeight(lines)});
  }
  return candidates;
}

// Dots, accents and underlines go with the text among which they lie.
void AdmitSmallMarks(std::span<Candidate> candidates) {
  int first = 0;
  int last = 0;
  for (const Candidate& candidate : candidates) {
    if (!candidate.isCompatible) continue;
    first = std::min(first, candidate.distance);
    last = std::max(last, candidate.distance);
  }
  for (Candidate& candidate : candidates) {
    if (candidate.hasSmallerType && first <= candidate.distance && candidate.distance <= last) {
      candidate.isCompatible = true;
    }
  }
}

// Leaves those that are nearer than every incompatible one on their side. An incompatible one that
// is level with the grower leaves none.
void RemoveBlocked(std::vector<Candidate>& candidates) {
  int wallBefore = std::numeric_limits<int>::min();
  int wallAfter = std::numeric_limits<int>::max();
  for (const Candidate& candidate : candidates) {
    if (candidate.isCompatible) continue;
    if (candidate.distance <= 0) wallBefore = std::max(wallBefore, candidate.distance);
    if (candidate.distance >= 0) wallAfter = std::min(wallAfter, candidate.distance);
  }
  std::erase_if(candidates, [&](const Candidate& candidate) {
    return candidate.distance <= wallBefore || candidate.distance >= wallAfter;
  });
}

// Once lines are stacked, the peak width along them means nothing.
PeakWidths LineHeightOnly(PeakWidths widths, Axis lines) {
  return lines == Axis::kRows ? PeakWidths{.row = widths.row} : PeakWidths{.column = widths.column};
}

// Returns the clusters that it absorbed.
std::vector<int> GrowTextCluster(ClusterList& list, int grower, LineGaps gaps) {
  const Axis lines = list[grower].weight >= kLevelMinWeight ? Axis::kRows : Axis::kColumns;
  const int gap = lines == Axis::kRows ? gaps.vertical : gaps.horizontal;
  std::vector<int> absorbed;
  while (true) {
    std::vector<Candidate> candidates = FindCandidates(list, grower, lines, gap);
    AdmitSmallMarks(candidates);
    RemoveBlocked(candidates);
    if (candidates.empty()) return absorbed;

    for (const Candidate& candidate : candidates) {
      list.Absorb(grower, candidate.id);
      absorbed.push_back(candidate.id);
    }
    list.SetWidths(grower, LineHeightOnly(list[grower].widths, lines));
  }
}

}  // namespace

std::vector<TextCluster> GrowTextClusters(std::vector<TextCluster> clusters, LineGaps gaps) {
  const std::vector<int> order = OrderClustersByCertainty(clusters);
  ClusterList list(std::move(clusters));

  // For each cluster that is absorbed after its turn has come, one of the next in line loses its
  // own. That one can still be absorbed.
  std::vector<bool> turnHasCome(order.size());
  int turnsLost = 0;
  for (const int id : order) {
    if (!list.Holds(id)) continue;
    turnHasCome[id] = true;
    if (turnsLost > 0) {
      --turnsLost;
      continue;
    }
    for (const int absorbed : GrowTextCluster(list, id, gaps)) {
      if (turnHasCome[absorbed]) ++turnsLost;
    }
  }
  return std::move(list).Remaining();
}

}  // namespace vesparol::imagelib
