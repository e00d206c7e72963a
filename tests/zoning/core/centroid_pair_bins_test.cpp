#include "zoning/core/centroid_pair_bins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "support/noise.h"
#include "zoning/core/angle_bins.h"

namespace vesparol::zoning {
namespace {

constexpr int kCells = PairBinKernel::kCells;

// A cell that holds a bin holds the formula's at both ends of its tangents, each widened by the
// margin, on the side above the level bin and, mirrored, on the side below. A cell that names a
// step names it on both sides, and its widened tangents reach no other step.
TEST(PairBinKernel, EveryCellHoldsTheBinOfItsWidenedTangents) {
  const PairBinKernel kernel;
  int markedCells = 0;
  for (int cell = 0; cell < kCells; ++cell) {
    const int bin = kernel.CellBin(cell);
    const double start = std::max(0.0, static_cast<double>(cell) / kCells - kernel.kCellMargin);
    const double end = static_cast<double>(cell + 1) / kCells + kernel.kCellMargin;
    ASSERT_NE(bin, PairBinKernel::kPlainBin) << cell;
    if (bin >= PairBinKernel::kAboveStep) {
      ++markedCells;
      const int step = bin - PairBinKernel::kAboveStep;
      ASSERT_LT(step, kMostAngleBins) << cell;
      ASSERT_EQ(kernel.CellBin(kCells + 1 + cell), PairBinKernel::kBelowStep + step) << cell;
      ASSERT_GE(AngleBinOfTangentDirectly(start), step) << cell;
      ASSERT_LE(AngleBinOfTangentDirectly(end), step + 1) << cell;
      continue;
    }
    ASSERT_EQ(bin, kLevelPairBin + AngleBinOfTangentDirectly(start)) << cell;
    ASSERT_EQ(bin, kLevelPairBin + AngleBinOfTangentDirectly(end)) << cell;
    ASSERT_EQ(kernel.CellBin(kCells + 1 + cell), 2 * kLevelPairBin - bin) << cell;
  }
  // Only the cells at the steps; the tangent 1, where the spans may be equal, is plain.
  EXPECT_LE(markedCells, 2 * kMostAngleBins);
  EXPECT_EQ(kernel.CellBin(kCells), PairBinKernel::kPlainBin);
  EXPECT_EQ(kernel.CellBin(2 * kCells + 1), PairBinKernel::kPlainBin);
}

// A pair in a step's cell is decided against the step's standard tangent outside a hair of it:
// on both edges of the hair, at the standard tangent itself, and a few doubles either side of
// each, in every direction, the bin is PairBin's.
TEST(PairBinKernel, PairsBesideEveryStepGetTheBinOfPairBin) {
  const PairBinKernel kernel;
  const AngleBinTable& bins = AngleBinTable::Get();
  const RealPoint from{0, 0};
  for (int step = 0; step < kMostAngleBins; ++step) {
    const double tangent = kernel.StepTangent(step);
    std::vector<RealPoint> points;
    for (const double centre :
         {tangent - PairBinKernel::kStepHair, tangent, tangent + PairBinKernel::kStepHair}) {
      double below = centre;
      double above = centre;
      for (int ulp = 0; ulp < 4; ++ulp) {
        for (const double across : {below, above}) {
          for (const double along : {1.0, -1.0}) {
            for (const double sign : {1.0, -1.0}) {
              points.push_back({from.x + along, from.y + sign * across});
              points.push_back({from.x + sign * across, from.y + along});
            }
          }
        }
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, 1.0);
      }
    }
    const PointColumns to = ColumnsOf(points).value();
    kernel.ForEachChunk(from, to, 0, to.Count(), [&](int start, std::span<const std::int16_t> got) {
      for (std::size_t k = 0; k < got.size(); ++k) {
        ASSERT_EQ(got[k], bins.PairBin(from, points[start + k])) << step << " " << start + k;
      }
    });
  }
}

// Steps from a point in every kind of way the kernel must not get wrong: whole and fine ones,
// spans near the level limit, spans equal or nearly so, and tangents a few last bits from a step
// of the rounded angle.
RealPoint RandomStep(test::Noise& noise) {
  const double sign = noise.Chance(50) ? 1 : -1;
  switch (noise.Between(0, 4)) {
    case 0:
      return {noise.Between(-600, 600) / 2.0, noise.Between(-900, 900) / 2.0};
    case 1:
      return {noise.Between(-100000, 100000) / static_cast<double>(noise.Between(1, 997)),
              noise.Between(-100000, 100000) / static_cast<double>(noise.Between(1, 997))};
    case 2: {
      // Either span near the level limit, or both, so that the float tangent of a level pair may
      // be anything.
      const double level = noise.Between(0, 40) * kAlignedMaxPixels / 16;
      const double along = noise.Chance(30) ? sign * noise.Between(0, 40) * kAlignedMaxPixels / 16
                                            : noise.Between(-600, 600);
      return noise.Chance(50) ? RealPoint{along, sign * level} : RealPoint{sign * level, along};
    }
    case 3: {
      // Spans that differ in their last bit are equal as floats.
      const double span = noise.Between(1, 4000) / 8.0;
      const double other = noise.Chance(50) ? span : std::nextafter(span, 1e9);
      return noise.Chance(50) ? RealPoint{span, sign * other} : RealPoint{other, sign * span};
    }
    default: {
      const int bin = noise.Between(1, kMostAngleBins);
      const double along = noise.Between(10, 900) + noise.Between(0, 7) / 8.0;
      double across = along * std::tan((bin - 0.5) * kAngleBinRadians);
      for (int ulp = noise.Between(-40, 40); ulp != 0; ulp += ulp > 0 ? -1 : 1) {
        across = std::nextafter(across, ulp > 0 ? 1e9 : -1e9);
      }
      return noise.Chance(50) ? RealPoint{along, sign * across} : RealPoint{sign * across, along};
    }
  }
}

std::vector<RealPoint> RandomPoints(test::Noise& noise, RealPoint from, int count) {
  std::vector<RealPoint> points;
  for (int k = 0; k < count; ++k) {
    const RealPoint step = RandomStep(noise);
    points.push_back({from.x + step.x, from.y + step.y});
  }
  return points;
}

// Runs of every length up to past a chunk, so that whole steps, short ends and several chunks
// all come up, from any first point.
TEST(PairBinKernel, BinsEveryPairAsPairBinDoes) {
  const PairBinKernel kernel;
  const AngleBinTable& bins = AngleBinTable::Get();
  test::Noise noise(17);
  for (int trial = 0; trial < 400; ++trial) {
    const RealPoint from{noise.Between(-1000, 1000) / 4.0, noise.Between(-1000, 1000) / 3.0};
    const std::vector<RealPoint> points =
        RandomPoints(noise, from, noise.Between(0, 2 * PairBinKernel::kChunk + 9));
    const PointColumns to = ColumnsOf(points).value();
    const int first = noise.Between(0, to.Count());
    const int end = noise.Between(first, to.Count());
    int seen = first;
    kernel.ForEachChunk(from, to, first, end, [&](int start, std::span<const std::int16_t> got) {
      ASSERT_EQ(start, seen);
      for (std::size_t k = 0; k < got.size(); ++k) {
        ASSERT_EQ(got[k], bins.PairBin(from, points[start + k])) << trial << " " << start + k;
      }
      seen += static_cast<int>(got.size());
    });
    EXPECT_EQ(seen, end);

    PairVotes votes;
    kernel.Vote(from, to, first, end, votes);
    std::vector<std::int64_t> expected(2 * kLevelPairBin + 1);
    for (int k = first; k < end; ++k) ++expected[bins.PairBin(from, points[k])];
    EXPECT_EQ(votes.Summed(), expected) << trial;
  }
}

// Points on the edges of the reach count as within it; runs of every length, from any first point.
TEST(PointColumns, PointsWithinAReachAreVisitedInOrder) {
  test::Noise noise(23);
  for (int trial = 0; trial < 300; ++trial) {
    const RealPoint from{noise.Between(-200, 200) / 2.0, noise.Between(-200, 200) / 2.0};
    const double reach = noise.Between(0, 60) + 0.5 * noise.Between(0, 1);
    std::vector<RealPoint> points;
    for (int k = noise.Between(0, 40); k > 0; --k) {
      const double edge = noise.Chance(50) ? reach : -reach;
      points.push_back({noise.Chance(20) ? from.x + edge : noise.Between(-300, 300) / 2.0,
                        noise.Chance(20) ? from.y + edge : noise.Between(-300, 300) / 2.0});
    }
    const PointColumns to = ColumnsOf(points).value();
    const int first = noise.Between(0, to.Count());
    const int end = noise.Between(first, to.Count());
    std::vector<int> expected;
    for (int k = first; k < end; ++k) {
      if (std::abs(points[k].x - from.x) <= reach && std::abs(points[k].y - from.y) <= reach) {
        expected.push_back(k);
      }
    }
    std::vector<int> visited;
    ForEachPointWithin(from, to, first, end, reach, [&](int k) { visited.push_back(k); });
    EXPECT_EQ(visited, expected) << trial;
  }
}

TEST(PointColumns, CoordinatesBeyondReachAndNoNumbersAreLeftToThePlainBins) {
  const double huge = 1e13;
  for (const RealPoint odd : {RealPoint{huge, 0}, RealPoint{0, -huge},
                              RealPoint{std::numeric_limits<double>::quiet_NaN(), 0},
                              RealPoint{0, std::numeric_limits<double>::infinity()}}) {
    EXPECT_EQ(ColumnsOf(std::vector<RealPoint>{{1, 2}, odd}), std::nullopt);
  }
  const std::optional<PointColumns> columns = ColumnsOf(std::vector<RealPoint>{{1, 2}, {1e12, 3}});
  ASSERT_TRUE(columns.has_value());
  EXPECT_EQ(columns->xs, (std::vector<double>{1, 1e12}));
  EXPECT_EQ(columns->ys, (std::vector<double>{2, 3}));
}

}  // namespace
}  // namespace vesparol::zoning
