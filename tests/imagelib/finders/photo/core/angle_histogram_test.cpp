/*
 * Checks the voting that finds a dominant angle from pairs of points, and the measures taken on
 * the finished histogram. VotePlainly and SamplePlainly are slow references: the first votes pair
 * by pair with the arc tangent, the second lists foreground pixels in raster order. The fast
 * routines must match them exactly, whether they start from points or directly from a map. The
 * later tests use small histograms made by hand, whose peaks can be worked out on paper.
 */
#include "imagelib/finders/photo/core/angle_histogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>
#include <utility>
#include <vector>

#include "regiontoolkit/arctangent.h"
#include "regiontoolkit/rounding.h"
#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

// Takes each unordered pair once and skips those whose horizontal and vertical distances add up to
// less than leastDistance. With a leastDistance of 0 the points must be distinct, since a
// coinciding pair would divide 0 by 0.
AngleHistogram VotePlainly(const std::vector<RealPoint>& points, int leastDistance) {
  AngleHistogram votes{};
  for (std::size_t i = 0; i < points.size(); ++i) {
    for (std::size_t j = i + 1; j < points.size(); ++j) {
      const double dx = points[j].x - points[i].x;
      const double dy = points[j].y - points[i].y;
      if (std::abs(dx) + std::abs(dy) < leastDistance) continue;
      // Dividing by the larger difference keeps the angle within 45 degrees of an axis, so a
      // direction and its perpendicular share a bin.
      const double angle = std::abs(dy) <= std::abs(dx) ? std::atan(dy / dx) : -std::atan(dx / dy);
      ++votes[RoundHalfAway(angle / kAngleBinRadians) + kZeroAngleBin];
    }
  }
  return votes;
}

TEST(AngleHistogram, APairVotesForItsAngleToTheNearerAxis) {
  const double root3 = std::numbers::sqrt3;
  // Points less than a millionth of a pixel apart lie level, whatever their direction.
  const struct {
    RealPoint offset;
    // Bin 180 is level and four bins make a degree. An offset of (root3, 1) rises 30 degrees and
    // lands in 180 + 120 = 300, while (1, root3) is 30 degrees from the vertical on the other side
    // and lands in 60.
    int bin;
  } cases[] = {{{9, 0}, 180},       {{0, 9}, 180},     {{0, 0}, 180},      {{root3, 1}, 300},
               {{-root3, -1}, 300}, {{1, root3}, 60},  {{-1, root3}, 300}, {{5, 5}, 360},
               {{-5, 5}, 0},        {{-9, 1e-7}, 180}, {{1e-7, -9}, 180},  {{4e-7, -4e-7}, 180}};
  for (const auto& [offset, bin] : cases) {
    AngleHistogram expected{};
    expected[bin] = 1;
    EXPECT_EQ(VotePairAngles(std::vector{RealPoint{}, offset}), expected)
        << offset.x << ", " << offset.y;
  }
}

// Every foreground pixel in raster order, and then every stride'th of them.
std::vector<Point> SamplePlainly(const LabelMap& map, int count, int stride) {
  std::vector<Point> pixels;
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) {
      if (map.At(x, y) == kLabelForeground) pixels.push_back({x, y});
    }
  }
  std::vector<Point> samples;
  // The count limits the samples, not the pixels stepped over: a count of 3 and a stride of 3 take
  // pixels 0, 3 and 6.
  for (std::size_t i = 0; i < pixels.size() && std::ssize(samples) < count; i += stride) {
    samples.push_back(pixels[i]);
  }
  return samples;
}

std::vector<Point> Corners(const std::vector<RealPoint>& centres) {
  std::vector<Point> corners;
  // Samples lie at pixel centres, such as (1.5, 0.5) for pixel (1, 0), so truncating gives the
  // pixel back.
  for (const RealPoint centre : centres)
    corners.push_back({Truncate(centre.x), Truncate(centre.y)});
  return corners;
}

TEST(AngleHistogram, ASlopeNearABinsEndFallsWhereItsAngleRounds) {
  // The table leaves 1e-9 on either side of an end to the arc tangent.
  const double shifts[] = {-1e-6, -2e-9, -1.001e-9, -0.999e-9, -1e-12, -1e-16, 0,
                           1e-16, 1e-12, 0.999e-9,  1.001e-9,  2e-9,   1e-6};
  // The last bin is left out because its upper end lies beyond 45 degrees, where a pair is
  // measured from the other axis instead.
  for (int bin = 0; bin + 1 < kAngleBinCount; ++bin) {
    const double end = std::tan(AngleOfBin(bin) + kAngleBinRadians / 2);
    for (const double shift : shifts) {
      const double slope = end + shift;
      AngleHistogram expected{};
      ++expected[RoundHalfAway(Arctangent(slope) / kAngleBinRadians) + kZeroAngleBin];
      // A horizontal distance of 1 passes the slope on unchanged, so that even the smallest shifts
      // are not lost in a division.
      ASSERT_EQ(VotePairAngles(std::vector{RealPoint{}, RealPoint{1, slope}}), expected)
          << "the end of bin " << bin << ", shifted by " << shift;
    }
  }
}

TEST(AngleHistogram, TheFastVotesAreThoseOfTheArcTangent) {
  test::Noise noise(1);
  std::vector<RealPoint> centroids(700);
  for (RealPoint& point : centroids) {
    point = {noise.Between(0, 600000) / 997.0, noise.Between(0, 800000) / 997.0};
  }
  EXPECT_EQ(VotePairAngles(centroids), VotePlainly(centroids, 0));

  LabelMap map({300, 200});
  for (Label& pixel : map.Bytes()) pixel = noise.Chance(3) ? kLabelForeground : kLabelBackground;
  // Foreground in two opposite corners offers a pair 299 across and 199 down, the greatest offset
  // this map can have.
  map.At(299, 0) = map.At(0, 199) = kLabelForeground;
  for (const int stride : {1, 3}) {
    const std::vector<RealPoint> pixels = SampleForeground(map, 2000, stride);
    const AngleHistogram expected = VotePlainly(pixels, 10);
    EXPECT_EQ(VotePairAngles(pixels, 10), expected);
    EXPECT_EQ(VoteForegroundAngles(map, 2000, stride, 10), expected);
  }
  EXPECT_EQ(VoteForegroundAngles(LabelMap({5, 5}), 10, 1, 0), AngleHistogram{});
}

TEST(AngleHistogram, PixelsVoteAsTheirSamplesWouldPairByPair) {
  // Sizes from a single row or column to one wider than a band of offsets; limits from none to
  // the whole map; and samples so few for their map that their pairs vote one by one.
  const struct {
    Size size;
    int percent;
    int count;
    int stride;
    int leastDistance;
  } cases[] = {
      {{1, 1}, 100, 10, 1, 0},      {{40, 1}, 50, 100, 1, 0},      {{1, 60}, 50, 100, 2, 3},
      {{17, 23}, 30, 1000, 1, 0},   {{64, 64}, 100, 300, 5, 10},   {{61, 250}, 4, 700, 1, 60},
      {{333, 97}, 2, 900, 1, 9},    {{250, 180}, 1, 2000, 1, 430}, {{17001, 3}, 1, 800, 1, 0},
      {{120, 90}, 10, 600, 3, 150}, {{400, 300}, 1, 40, 7, 5}};
  test::Noise noise(7);
  for (const auto& [size, percent, count, stride, leastDistance] : cases) {
    LabelMap map(size);
    for (Label& pixel : map.Bytes()) {
      // Other pixels take any byte, so a test for merely nonzero pixels would fail. Some may turn
      // out as foreground by chance, which does no harm, as both sides read the same map.
      pixel = noise.Chance(percent) ? kLabelForeground : noise.Between(0, 255);
    }
    const std::vector<RealPoint> samples = SampleForeground(map, count, stride);
    EXPECT_EQ(Corners(samples), SamplePlainly(map, count, stride))
        << size.width << " x " << size.height;
    EXPECT_EQ(VoteForegroundAngles(map, count, stride, leastDistance),
              VotePlainly(samples, leastDistance))
        << size.width << " x " << size.height;
  }
}

// Offsets are counted only as wide as the samples spread, wherever they lie on the map.
TEST(AngleHistogram, PixelsInANarrowBandVoteAsTheirSamplesWouldPairByPair) {
  test::Noise noise(11);
  for (const Range band : {Range{0, 25}, Range{140, 171}, Range{270, 300}}) {
    LabelMap map({300, 120});
    for (int y = 0; y < map.Height(); ++y) {
      for (int x = band.start; x < band.end; ++x) {
        map.At(x, y) = noise.Chance(50) ? kLabelForeground : kLabelBackground;
      }
    }
    const std::vector<RealPoint> samples = SampleForeground(map, 1000, 1);
    // Even the 25 columns hold about 1500 foreground pixels, so the count is what ends the
    // sampling. Fewer samples would mean that the limit was not put to the test.
    ASSERT_EQ(samples.size(), 1000u);
    EXPECT_EQ(VoteForegroundAngles(map, 1000, 1, 4), VotePlainly(samples, 4)) << band.start;
  }
}

TEST(AngleHistogram, SamplesEveryNthForegroundPixelUpToTheCount) {
  const LabelMap map = test::Draw({".##o#",  //
                                   "#.###",  //
                                   "###.."});
  std::vector<Point> doubled;
  for (const RealPoint sample : SampleForeground(map, 3, 3)) {
    doubled.push_back({Truncate(2 * sample.x), Truncate(2 * sample.y)});
  }
  // The coordinates are doubled to compare halves as whole numbers: pixel (4, 1) has its centre at
  // (4.5, 1.5) and gives (9, 3). The o in the drawing is not foreground and is not counted.
  EXPECT_EQ(doubled, (std::vector<Point>{{3, 1}, {1, 3}, {9, 3}}));
}

TEST(AngleHistogram, APeaksSignificanceIsItsLeadInStandardDeviations) {
  // One bin of 361 has a deviation of sqrt(360) / 361 of its height, so it leads by 19.03.
  AngleHistogram votes{};
  EXPECT_EQ(MeasurePeakSignificance(votes, 100), 0.0);
  votes[100] = 1000;
  EXPECT_DOUBLE_EQ(MeasurePeakSignificance(votes, 100), 1.0);

  // With a second bin of 900 the deviation is 70.61, and the lead 1.416 of those.
  votes[103] = 900;
  // The normal distribution has an area of 0.4192 between 0 and 1.4 deviations, and 0.014 more up
  // to 1.5. A lead of 1.4162 lies 0.162 of the way between, and the area is doubled to count both
  // sides.
  EXPECT_NEAR(MeasurePeakSignificance(votes, 100), 2 * (0.4192 + 0.162 * 0.014), 1e-4);
  // Seen from bin 103 the rival is the higher one, so there is no lead at all.
  EXPECT_EQ(MeasurePeakSignificance(votes, 103), 0.0);

  // With one of 770 they are 66.25 and 3.472: four steps beyond the table. Neighbours are no
  // rivals.
  votes[103] = 770;
  // Past the table the area falls short of 0.5 by 0.001, less a quarter for each step. Four steps
  // leave 0.000316, for a significance of about 0.99937.
  EXPECT_NEAR(MeasurePeakSignificance(votes, 100), 2 * (0.5 - 0.001 * std::pow(0.75, 4)), 1e-9);
  // A rival three bins away counts, but at two it belongs to the peak. What is left to lead over
  // is 0, about 15 deviations below.
  std::swap(votes[103], votes[102]);
  EXPECT_DOUBLE_EQ(MeasurePeakSignificance(votes, 100), 1.0);
}

TEST(AngleHistogram, TheZeroSpikeGivesWayOnlyToAClearCrest) {
  const auto zeroBinAfter = [](int spike, int rival) {
    AngleHistogram votes;
    for (int bin = 0; bin < kAngleBinCount; ++bin) votes[bin] = bin % 2 == 0 ? 8 : 12;
    // This crest is three bins wide with 90 at its centre, whereas the spike stands alone between
    // two bins of 12.
    votes[199] = votes[201] = 80;
    votes[200] = 90;
    votes[50] = rival;
    votes[kZeroAngleBin] = spike;
    SuppressZeroAngleSpike(votes);
    return votes[kZeroAngleBin];
  };
  // The other 360 bins hold 3818 votes, 10.6 each, which is cut to 10.
  EXPECT_EQ(zeroBinAfter(100, 8), 10) << "the mean of the rest";
  EXPECT_EQ(zeroBinAfter(100, 85), 100) << "the crest hardly stands out";
  EXPECT_EQ(zeroBinAfter(89, 8), 89) << "it hides nothing";
  EXPECT_EQ(zeroBinAfter(300, 8), 300) << "it is the crest itself";
}

}  // namespace
}  // namespace vesparol::imagelib
