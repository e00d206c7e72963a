// The points near a point, among those from some place in a list on. The points sit in square
// cells half a reach wide, each cell's points from the last in the list back, so that the points
// from any place on are the first few of every cell. The places are taken back to front: each
// step admits one more point to its cell, and a search looks at the cells that the reach touches.

#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "zoning/core/centroid_pair_bins.h"

namespace vesparol::zoning {

class NearPointGrid {
 public:
  // `reach` is at least zero.
  NearPointGrid(const PointColumns& points, double reach);

  // Admits the point at `place` of the list, which comes before every point admitted so far.
  void Admit(int place);

  // Calls visit(x, y) for each admitted point that lies no further than the reach from `from`
  // along either axis, in no particular order.
  template <typename Visit>
  void ForEachNear(RealPoint from, Visit visit) const {
    const double reachX = m_reach + kEdgeSlack * (std::abs(from.x) + m_reach + 1);
    const double reachY = m_reach + kEdgeSlack * (std::abs(from.y) + m_reach + 1);
    const int firstColumn = CellAlong(from.x - reachX, m_left, m_columns);
    const int lastColumn = CellAlong(from.x + reachX, m_left, m_columns);
    const int firstRow = CellAlong(from.y - reachY, m_top, m_rows);
    const int lastRow = CellAlong(from.y + reachY, m_top, m_rows);
    for (int row = firstRow; row <= lastRow; ++row) {
      for (int column = firstColumn; column <= lastColumn; ++column) {
        const int cell = row * m_columns + column;
        const int start = m_cellStarts[cell];
        ForEachPointWithin(from, m_points, start, start + m_admitted[cell], m_reach,
                           [&](int k) { visit(m_points.xs[k], m_points.ys[k]); });
      }
    }
  }

 private:
  // Covers the roundings of a point's steps and of the search's edges, which differ.
  static constexpr double kEdgeSlack = 1e-9;

  int CellAlong(double coordinate, double origin, int cells) const;
  int CellOf(double x, double y) const;

  double m_reach = 0;
  double m_cellSide = 1;
  double m_left = 0;
  double m_top = 0;
  int m_columns = 1;
  int m_rows = 1;
  std::vector<int> m_cellOfPlace;
  std::vector<int> m_cellStarts;
  std::vector<int> m_admitted;  // Of each cell.
  PointColumns m_points;        // Cell by cell, each from its last place back.
};

// The largest far class that ForEachNearCandidate takes, so that its candidates' spans round
// within an int.
inline constexpr int kMostNearFar = 1 << 30;

// The sampled pairs of `centroids`, of an even first point and an odd second one after it, that
// may be near: a pair whose rounded spans are at most `far` lies less than half a pixel further
// apart along either axis, so only the odd points within that reach of an even one are looked at,
// and the kernel bins them, gathered for each even point. `odd` holds the odd points in order.
// Calls visit(from, near, start, bins) for runs of candidates from `from`, in no particular order:
// the points of `near` from `start` on, whose bins are `bins`. Every candidate's spans lie within
// the reach of the largest far class. `far` is at most kMostNearFar.
template <typename Visit>
void ForEachNearRun(std::span<const RealPoint> centroids, const PointColumns& odd, int far,
                    Visit visit) {
  const double reach = far + 0.5;
  if (reach < 0) return;
  const PairBinKernel kernel;
  NearPointGrid grid(odd, reach);
  // Room for every odd point, so that gathering a point's candidates never grows the columns.
  PointColumns near;
  near.xs.resize(odd.xs.size());
  near.ys.resize(odd.ys.size());
  const int count = static_cast<int>(centroids.size());
  for (int i = count % 2 == 0 ? count - 2 : count - 1; i >= 0; i -= 2) {
    if (i / 2 < odd.Count()) grid.Admit(i / 2);
    const RealPoint from = centroids[i];
    int gathered = 0;
    grid.ForEachNear(from, [&](double x, double y) {
      near.xs[gathered] = x;
      near.ys[gathered] = y;
      ++gathered;
    });
    kernel.ForEachChunk(
        from, near, 0, gathered,
        [&](int start, std::span<const std::int16_t> bins) { visit(from, near, start, bins); });
  }
}

// ForEachNearRun pair by pair: calls visit(from, to, binOf) for each candidate, in no particular
// order; binOf() gives the pair's bin.
template <typename Visit>
void ForEachNearCandidate(std::span<const RealPoint> centroids, const PointColumns& odd, int far,
                          Visit visit) {
  ForEachNearRun(
      centroids, odd, far,
      [&](RealPoint from, const PointColumns& near, int start, std::span<const std::int16_t> bins) {
        for (int k = 0; k < std::ssize(bins); ++k) {
          const RealPoint to{near.xs[start + k], near.ys[start + k]};
          visit(from, to, [&] { return int{bins[k]}; });
        }
      });
}

}  // namespace vesparol::zoning
