#include "zoning/core/centroid_near_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "support/noise.h"
#include "zoning/core/angle_bins.h"
#include "zoning/core/centroid_near_tally.h"
#include "zoning/core/polygon_predicates.h"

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

// Points a quarter pixel apart and a last bit either side of the half pixel beyond the far class,
// where a rounded span is just the far class or just past it. Every sampled pair that the far
// class keeps is a candidate once, with the bin of PairBin, whichever first point it comes from.
TEST(NearCandidates, AreTheSampledPairsWithinTheFarClassEachOnce) {
  using Pair = std::tuple<double, double, double, double, int>;
  const AngleBinTable& bins = AngleBinTable::Get();
  test::Noise noise(31);
  for (int trial = 0; trial < 200; ++trial) {
    const int far = noise.Between(-1, 12);
    const double edge = far + 0.5;
    std::vector<RealPoint> points;
    for (int k = noise.Between(0, 70); k > 0; --k) {
      RealPoint point{noise.Between(0, 4 * far + 12) / 4.0, noise.Between(0, 4 * far + 12) / 4.0};
      if (!points.empty() && noise.Chance(30)) {
        const RealPoint other = points[noise.Between(0, std::ssize(points) - 1)];
        const double step = std::nextafter(edge, noise.Chance(50) ? 0.0 : 1e9);
        point.x = other.x + (noise.Chance(50) ? step : -step);
      }
      points.push_back(point);
    }
    std::vector<Pair> expected;
    for (std::size_t i = 0; i < points.size(); i += 2) {
      for (std::size_t j = i + 1; j < points.size(); j += 2) {
        const RealPoint from = points[i];
        const RealPoint to = points[j];
        if (RoundAbs(to.x - from.x) <= far && RoundAbs(to.y - from.y) <= far) {
          expected.emplace_back(from.x, from.y, to.x, to.y, bins.PairBin(from, to));
        }
      }
    }
    std::vector<RealPoint> oddPoints;
    for (std::size_t k = 1; k < points.size(); k += 2) oddPoints.push_back(points[k]);
    std::vector<Pair> found;
    ForEachNearCandidate(points, ColumnsOf(oddPoints).value(), far,
                         [&](RealPoint from, RealPoint to, auto binOf) {
                           EXPECT_EQ(RoundNearSpan(to.x - from.x), RoundAbs(to.x - from.x));
                           EXPECT_EQ(RoundNearSpan(to.y - from.y), RoundAbs(to.y - from.y));
                           if (RoundAbs(to.x - from.x) <= far && RoundAbs(to.y - from.y) <= far) {
                             found.emplace_back(from.x, from.y, to.x, to.y, binOf());
                           }
                         });
    std::ranges::sort(expected);
    std::ranges::sort(found);
    ASSERT_EQ(found, expected) << trial;
  }
}

// The spans that a candidate can have: either sign, on and beside the halves where the rounding
// steps, up to the reach of the largest far class.
TEST(NearCandidates, SpansRoundAsRoundAbsRoundsThem) {
  constexpr double kReach = kMostNearFar + 0.5;
  for (const double half : {0.5, 1.5, 2.5, 1e6 + 0.5, kMostNearFar - 0.5, kReach}) {
    for (const double span :
         {half, std::nextafter(half, 0.0), std::nextafter(half, kReach + 1), -half,
          -std::nextafter(half, 0.0), -std::nextafter(half, kReach + 1)}) {
      if (std::abs(span) > kReach) continue;
      EXPECT_EQ(RoundNearSpan(span), RoundAbs(span)) << span;
    }
  }
  for (const double zero : {0.0, -0.0, 1e-300, -1e-300}) {
    EXPECT_EQ(RoundNearSpan(zero), RoundAbs(zero)) << zero;
  }
}

}  // namespace
}  // namespace vesparol::zoning
