/*
 * Keeps the bookkeeping for joining clusters and the measurements that decide whether two of them
 * may join. A caller asks ClusterList for the neighbours of a box, tests them and absorbs some;
 * each Absorb updates the box index, so the next search sees the joined box. Numbers stay fixed
 * until Remaining hands over the survivors.
 */
#include "imagelib/legacy/text/clusters.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kMaxHeightMismatch = 0.4;  // As a share of the greater height.

// From 10–20, a range 26–30 is at 6 and a range 1–4 at -6; ranges that touch or overlap give 0.
int Distance(Range from, Range to) {
  if (to.start > from.end) return to.start - from.end;
  if (to.end < from.start) return to.end - from.start;
  return 0;
}

PeakWidths JoinedWidths(const TextCluster& a, const TextCluster& b) {
  const std::int64_t area = a.box.Area() + b.box.Area();
  // Without any area there are no weights to divide by, so the first widths stand.
  if (area <= 0) return a.widths;
  const auto mean = [&](int widthA, int widthB) {
    return RoundHalfAway(Share(widthA * a.box.Area() + widthB * b.box.Area(), area));
  };
  return {mean(a.widths.row, b.widths.row), mean(a.widths.column, b.widths.column)};
}

}  // namespace

bool LineHeightsMatch(const TextCluster& a, const TextCluster& b, Axis lines) {
  const int lower = std::min(a.widths.LineHeight(lines), b.widths.LineHeight(lines));
  const int higher = std::max(a.widths.LineHeight(lines), b.widths.LineHeight(lines));
  // Heights 13 and 20 differ by 0.35 and match; 11 and 20 differ by 0.45 and do not. Two heights
  // of 0 match, without a division by zero.
  return higher <= 0 || 1.0 - Share(lower, higher) <= kMaxHeightMismatch;
}

int DistanceAcross(const Box& from, const Box& to, Axis lines) {
  return lines == Axis::kRows ? Distance(from.Rows(), to.Rows())
                              : Distance(from.Columns(), to.Columns());
}

Box GrownAcross(const Box& box, int distance, Axis lines) {
  return lines == Axis::kRows ? Grown(box, 0, distance) : Grown(box, distance, 0);
}

BoxIndex IndexClusters(std::span<const TextCluster> clusters) {
  std::vector<Box> boxes(clusters.size());
  std::ranges::transform(clusters, boxes.begin(), &TextCluster::box);
  return BoxIndex(boxes);
}

// The index reads m_clusters, which must therefore be declared before it.
ClusterList::ClusterList(std::vector<TextCluster> clusters)
    : m_clusters(std::move(clusters)),
      m_absorbed(m_clusters.size()),
      m_index(IndexClusters(m_clusters)) {}

std::vector<int> ClusterList::Neighbours(int id, const Box& search) const {
  std::vector<int> neighbours = m_index.Meeting(search);
  std::erase(neighbours, id);
  return neighbours;
}

void ClusterList::Absorb(int id, int other) {
  TextCluster& cluster = m_clusters[id];
  TextCluster absorbed = std::move(m_clusters[other]);
  m_absorbed[other] = true;
  m_index.Remove(other);

  // Must precede the union below, because the weights are the areas of the two boxes before they
  // join.
  cluster.widths = JoinedWidths(cluster, absorbed);
  cluster.box = Union(cluster.box, absorbed.box);
  m_index.Replace(id, cluster.box);

  // A word may absorb a whole page, so the shorter list is the one to copy.
  if (cluster.members.size() < absorbed.members.size()) cluster.members.swap(absorbed.members);
  cluster.members.insert(cluster.members.end(), absorbed.members.begin(), absorbed.members.end());
}

// Moves the clusters out and closes the gaps, so positions in the result are not the old numbers.
std::vector<TextCluster> ClusterList::Remaining() && {
  std::vector<TextCluster> remaining;
  for (int id = 0; id < SlotCount(); ++id) {
    if (Holds(id)) remaining.push_back(std::move(m_clusters[id]));
  }
  return remaining;
}

}  // namespace vesparol::imagelib
