#include "zoning/core/centroid_near_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "support/noise.h"

namespace vesparol::zoning {
namespace {

using Found = std::vector<std::pair<double, double>>;

// Points clustered or spread far wider than the reach, some right on its edges, admitted from the
// last back; each search finds the admitted points within the reach, each once.
TEST(NearPointGrid, FindsTheAdmittedPointsWithinTheReach) {
  test::Noise noise(29);
  for (int trial = 0; trial < 60; ++trial) {
    const double reach = noise.Between(0, 40) + 0.5 * noise.Between(0, 1);
    const int spread = noise.Chance(20) ? 2000000 : noise.Between(1, 400);
    std::vector<RealPoint> points;
    for (int k = noise.Between(0, 120); k > 0; --k) {
      points.push_back(
          {noise.Between(-spread, spread) / 2.0, noise.Between(-spread, spread) / 2.0});
    }
    const PointColumns columns = ColumnsOf(points).value();
    NearPointGrid grid(columns, reach);
    for (int place = columns.Count() - 1; place >= 0; --place) {
      grid.Admit(place);
      RealPoint from = points[noise.Between(0, columns.Count() - 1)];
      if (noise.Chance(30)) from.x += noise.Chance(50) ? reach : -reach;
      Found expected;
      for (int k = place; k < columns.Count(); ++k) {
        if (std::abs(points[k].x - from.x) <= reach && std::abs(points[k].y - from.y) <= reach) {
          expected.emplace_back(points[k].x, points[k].y);
        }
      }
      Found found;
      grid.ForEachNear(from, [&](double x, double y) { found.emplace_back(x, y); });
      std::ranges::sort(expected);
      std::ranges::sort(found);
      ASSERT_EQ(found, expected) << trial << " " << place;
    }
  }
}

}  // namespace
}  // namespace vesparol::zoning
