// Cells half a reach wide make a search look at about 6 square reaches for the 4 that it needs,
// and at no more than 25 cells. A spread of points far wider than the reach widens the cells
// instead, so that the grid never holds many more cells than points.

#include "zoning/core/centroid_near_grid.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vesparol::zoning {
namespace {

constexpr double kCellsPerReach = 2;
constexpr double kLeastCellSide = 1;  // Pixels.
constexpr double kMostCellsPerPoint = 4;

}  // namespace

NearPointGrid::NearPointGrid(const PointColumns& points, double reach) : m_reach(reach) {
  const int count = points.Count();
  if (count > 0) {
    const auto [left, right] = std::ranges::minmax(points.xs);
    const auto [top, bottom] = std::ranges::minmax(points.ys);
    m_left = left;
    m_top = top;
    m_cellSide = std::max(reach / kCellsPerReach, kLeastCellSide);
    const auto cellsOver = [&](double extent) { return std::floor(extent / m_cellSide) + 1; };
    while (cellsOver(right - left) * cellsOver(bottom - top) > kMostCellsPerPoint * count + 1) {
      m_cellSide *= 2;
    }
    m_columns = static_cast<int>(cellsOver(right - left));
    m_rows = static_cast<int>(cellsOver(bottom - top));
  }
  m_cellOfPlace.resize(count);
  m_cellStarts.assign(m_columns * m_rows + 1, 0);
  m_admitted.assign(m_columns * m_rows, 0);
  for (int place = 0; place < count; ++place) {
    m_cellOfPlace[place] = CellOf(points.xs[place], points.ys[place]);
    ++m_cellStarts[m_cellOfPlace[place] + 1];
  }
  for (int cell = 0; cell < m_columns * m_rows; ++cell)
    m_cellStarts[cell + 1] += m_cellStarts[cell];
  std::vector<int> filled(m_cellStarts.begin(), m_cellStarts.end() - 1);
  m_points.xs.resize(count);
  m_points.ys.resize(count);
  for (int place = count - 1; place >= 0; --place) {
    const int slot = filled[m_cellOfPlace[place]]++;
    m_points.xs[slot] = points.xs[place];
    m_points.ys[slot] = points.ys[place];
  }
}

void NearPointGrid::Admit(int place) { ++m_admitted[m_cellOfPlace[place]]; }

// Monotone in the coordinate, so that the cells of the search's edges bound those of every point
// between them.
int NearPointGrid::CellAlong(double coordinate, double origin, int cells) const {
  const double cell = (coordinate - origin) / m_cellSide;
  if (!(cell >= 0)) return 0;
  if (cell >= cells - 1) return cells - 1;
  return static_cast<int>(cell);
}

int NearPointGrid::CellOf(double x, double y) const {
  return CellAlong(y, m_top, m_rows) * m_columns + CellAlong(x, m_left, m_columns);
}

}  // namespace vesparol::zoning
