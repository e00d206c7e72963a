// Clusters of text components on their way to becoming zones, and how two of them join.
//
// Here and in the other steps of the grouping, `lines` is the direction in which the text lines are
// taken to run: Axis::kRows for level text, Axis::kColumns for text on its side.

#pragma once

#include <span>
#include <vector>

#include "imagelib/core/box_index.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

inline constexpr double kUndecidedWeight = 0.5;

// The mean width in pixels of the dark runs in each of the two profiles.
struct PeakWidths {
  int row = 0;
  int column = 0;

  int LineHeight(Axis lines) const { return lines == Axis::kRows ? row : column; }
  bool operator==(const PeakWidths&) const = default;
};

struct TextCluster {
  Box box;
  PeakWidths widths{};
  double weight = kUndecidedWeight;  // Towards 1 its lines run level, towards 0 down the page.
  std::vector<int> members{};        // Indexes of components, in no particular order.
};

// Near enough in size to be the same type.
bool LineHeightsMatch(const TextCluster& a, const TextCluster& b, Axis lines);

// The space between two boxes across the lines: negative when `to` comes first, 0 without any.
int DistanceAcross(const Box& from, const Box& to, Axis lines);

Box GrownAcross(const Box& box, int distance, Axis lines);

BoxIndex IndexClusters(std::span<const TextCluster> clusters);

// Clusters that are joining up. Each keeps its number, and one that was absorbed leaves a gap.
class ClusterList {
 public:
  explicit ClusterList(std::vector<TextCluster> clusters);

  int SlotCount() const { return static_cast<int>(m_clusters.size()); }
  bool Holds(int id) const { return !m_absorbed[id]; }
  const TextCluster& operator[](int id) const { return m_clusters[id]; }

  // In ascending order, the clusters other than `id` whose boxes meet `search`.
  std::vector<int> Neighbours(int id, const Box& search) const;

  // `id` takes over the box and the members of `other`. Its peak widths become the means of both,
  // weighted by the areas of the boxes; its weight stays.
  void Absorb(int id, int other);

  void SetWidths(int id, PeakWidths widths) { m_clusters[id].widths = widths; }

  // Those that are left, in order.
  std::vector<TextCluster> Remaining() &&;

 private:
  std::vector<TextCluster> m_clusters;
  std::vector<bool> m_absorbed;
  BoxIndex m_index;
};

}  // namespace vesparol::imagelib
