#include "zoning/core/centroid_skew.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <vector>

#include "support/noise.h"
#include "zoning/core/angle_bins.h"

namespace vesparol::zoning {
namespace {

using ::testing::DoubleNear;
using ::testing::Optional;

constexpr double kBinRadians = 0.004363323129986111;
constexpr int kUnit = 75;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// A disc of foreground pixels whose centres lie within `radius` of `centre`: its centroid is
// close to the centre even when that falls between pixels.
void DrawDot(LabelMap& map, RealPoint centre, double radius) {
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) {
      const double dx = x + 0.5 - centre.x;
      const double dy = y + 0.5 - centre.y;
      if (dx * dx + dy * dy <= radius * radius) map.At(x, y) = kLabelForeground;
    }
  }
}

struct DotRow {
  RealPoint start;
  double spacing = 16;
  double degrees = 0;  // Positive descends to the right.
  int count = 20;
  double radius = 3;
};

void DrawRow(LabelMap& map, const DotRow& row) {
  const double angle = Radians(row.degrees);
  for (int k = 0; k < row.count; ++k) {
    DrawDot(map,
            {row.start.x + k * row.spacing * std::cos(angle),
             row.start.y + k * row.spacing * std::sin(angle)},
            row.radius);
  }
}

LabelMap Row(Size size, const DotRow& row) {
  LabelMap map(size);
  DrawRow(map, row);
  return map;
}

// Lines of dots, as a paragraph turned by `degrees`, with ragged starts and uneven gaps so that no
// columns line up. Lines run down the page instead when `downColumns` is set.
LabelMap Paragraph(double degrees, bool downColumns, int lines) {
  constexpr int kDotsPerLine = 24;
  constexpr double kPitch = 11;
  constexpr double kLeading = 34;
  const double angle = Radians(degrees);
  const RealPoint along = downColumns ? RealPoint{-std::sin(angle), std::cos(angle)}
                                      : RealPoint{std::cos(angle), std::sin(angle)};
  const RealPoint across = downColumns ? RealPoint{std::cos(angle), std::sin(angle)}
                                       : RealPoint{-std::sin(angle), std::cos(angle)};
  constexpr double kMargin = 10;
  const int depth = 76 + lines * static_cast<int>(kLeading);
  LabelMap map(downColumns ? Size{depth, 360} : Size{360, depth});
  test::Noise noise(7);
  for (int line = 0; line < lines; ++line) {
    const double shift = noise.Between(0, 10) / 2.0;
    for (int k = 0; k < kDotsPerLine; ++k) {
      const double s = 20 + shift + k * kPitch + noise.Between(-2, 2) / 2.0;
      const double t = 30 + line * kLeading;
      DrawDot(map, {kMargin + s * along.x + t * across.x, kMargin + s * along.y + t * across.y},
              2.5);
    }
  }
  return map;
}

TEST(PageCentroidSkew, TwentyDotsInALevelRowGiveZeroAndNineteenNothing) {
  EXPECT_THAT(EstimatePageSkewFromCentroids(Row({400, 20}, {.start = {8, 8}})).skew, Optional(0.0));
  EXPECT_EQ(EstimatePageSkewFromCentroids(Row({400, 20}, {.start = {8, 8}, .count = 19})).skew,
            std::nullopt);
  EXPECT_EQ(EstimatePageSkewFromCentroids(LabelMap()).skew, std::nullopt);
}

// Every pair on a diagonal has |dx| = |dy|, which counts as a pair along a line: it votes for the
// last bin when it descends to the right and for the first when it climbs.
TEST(PageCentroidSkew, DiagonalPairsVoteAlongTheLine) {
  const double diagonal = 180 * kBinRadians;
  EXPECT_THAT(EstimatePageSkewFromCentroids(
                  Row({400, 400}, {.start = {8, 8}, .spacing = 16 * std::sqrt(2.0), .degrees = 45}))
                  .skew,
              Optional(DoubleNear(diagonal, 1e-12)));
  EXPECT_THAT(
      EstimatePageSkewFromCentroids(
          Row({400, 400}, {.start = {8, 392}, .spacing = 16 * std::sqrt(2.0), .degrees = -45}))
          .skew,
      Optional(DoubleNear(-diagonal, 1e-12)));
}

TEST(PageCentroidSkew, RecoversTurnedRowsOfEitherSign) {
  for (const double degrees : {2.0, -2.0, 4.5, -7.0}) {
    SCOPED_TRACE(degrees);
    const LabelMap map = Row({700, 140}, {.start = {10, 70}, .degrees = degrees, .count = 40});
    EXPECT_THAT(EstimatePageSkewFromCentroids(map).skew,
                Optional(DoubleNear(Radians(degrees), kBinRadians)));
  }
}

// One histogram, one count in the bin of each pair; the blob form takes the pairs whose first
// point is even and whose distance is odd.
std::vector<std::int64_t> VotesPairByPair(const std::vector<RealPoint>& points, bool sampled) {
  std::vector<std::int64_t> votes(2 * kLevelPairBin + 1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    for (std::size_t j = i + 1; j < points.size(); ++j) {
      if (sampled && (i % 2 != 0 || (j - i) % 2 == 0)) continue;
      ++votes[AngleBinTable::Get().PairBin(points[i], points[j])];
    }
  }
  return votes;
}

// Centroids anywhere on a page, at whole, half and finer positions, some of them level with or
// straight below the one before; counts that leave every remainder of the pairs over four.
TEST(CentroidPairVotes, EveryPairVotesOnceInItsBin) {
  test::Noise noise(5);
  for (const int count : {0, 1, 2, 3, 4, 5, 6, 9, 20, 41, 150, 400}) {
    std::vector<RealPoint> points;
    for (int k = 0; k < count; ++k) {
      RealPoint point{noise.Between(0, 2400) / 4.0, noise.Between(0, 1800) / 3.0};
      if (k > 0 && noise.Chance(15)) point.y = points.back().y;
      if (k > 0 && noise.Chance(15)) point.x = points.back().x;
      points.push_back(point);
    }
    for (const bool sampled : {false, true}) {
      SCOPED_TRACE(testing::Message() << count << (sampled ? " sampled" : " every pair"));
      const std::vector<std::int64_t> votes = CountCentroidPairVotes(points, sampled);
      EXPECT_EQ(votes, VotesPairByPair(points, sampled));
      if (!sampled) {
        EXPECT_EQ(std::accumulate(votes.begin(), votes.end(), std::int64_t{0}),
                  std::int64_t{count} * (count - 1) / 2);
      }
    }
  }
}

TEST(BlobCentroidSkew, TooFewComponentsGiveNoEstimateAndNoScore) {
  const BlobCentroidSkew result =
      EstimateBlobSkewFromCentroids(Row({400, 20}, {.start = {8, 8}, .count = 19}), kUnit);
  EXPECT_EQ(result.skew, std::nullopt);
  EXPECT_EQ(result.score, 0);
  EXPECT_EQ(result.horizontalScore, 0);
  EXPECT_EQ(result.verticalScore, 0);
}

// Every near pair lies along the row and agrees with the peak, and none lies across it.
TEST(BlobCentroidSkew, ALevelRowScoresTwiceItsWidthAlongTheRows) {
  const BlobCentroidSkew result = EstimateBlobSkewFromCentroids(
      Row({400, 20}, {.start = {8, 8}, .spacing = 10, .count = 30}), kUnit);
  EXPECT_THAT(result.skew, Optional(0.0));
  EXPECT_EQ(result.horizontalScore, 800);
  EXPECT_EQ(result.verticalScore, 0);
  EXPECT_EQ(result.score, 800);
}

TEST(BlobCentroidSkew, AnUprightColumnScoresTwiceItsHeightDownTheColumns) {
  const BlobCentroidSkew result = EstimateBlobSkewFromCentroids(
      Row({20, 400}, {.start = {8, 8}, .spacing = 10, .degrees = 90, .count = 30}), kUnit);
  EXPECT_THAT(result.skew, Optional(DoubleNear(0.0, 1e-12)));
  EXPECT_EQ(result.horizontalScore, 0);
  EXPECT_EQ(result.verticalScore, 800);
  EXPECT_EQ(result.score, 800);
}

// With a unit of 10 pixels no two dots 30 apart are near: no pair agrees either way, and the
// columns win.
TEST(BlobCentroidSkew, WithoutNearPairsTheColumnsWin) {
  const BlobCentroidSkew result = EstimateBlobSkewFromCentroids(
      Row({620, 20}, {.start = {10, 10}, .spacing = 30, .count = 20}), 10);
  EXPECT_THAT(result.skew, Optional(0.0));
  EXPECT_EQ(result.horizontalScore, 0);
  EXPECT_EQ(result.verticalScore, 40);
  EXPECT_EQ(result.score, 40);
}

// The uneven gaps cost the sampled pairs up to a bin either way. Twelve lines make enough pairs
// for the pair kernel.
TEST(BlobCentroidSkew, RecoversTurnedParagraphsAndTheirDirection) {
  struct Case {
    double degrees;
    int lines;
  };
  for (const Case paragraph :
       {Case{2.0, 6}, Case{-2.0, 6}, Case{3.5, 6}, Case{-5.0, 6}, Case{3.5, 12}, Case{-5.0, 12}}) {
    for (const bool downColumns : {false, true}) {
      SCOPED_TRACE(testing::Message() << paragraph.degrees << ", " << paragraph.lines << " lines"
                                      << (downColumns ? " down columns" : " along rows"));
      const BlobCentroidSkew result = EstimateBlobSkewFromCentroids(
          Paragraph(paragraph.degrees, downColumns, paragraph.lines), kUnit);
      EXPECT_THAT(result.skew, Optional(DoubleNear(Radians(paragraph.degrees), 1.5 * kBinRadians)));
      EXPECT_GT(downColumns ? result.verticalScore : result.horizontalScore, 0);
      EXPECT_EQ(downColumns ? result.horizontalScore : result.verticalScore, 0);
      EXPECT_EQ(result.score, result.horizontalScore + result.verticalScore);
    }
  }
}

}  // namespace
}  // namespace vesparol::zoning
