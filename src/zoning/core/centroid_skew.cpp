// Pairs of component centroids vote for the direction of the line through them. A pair along a
// text line votes for atan(dy / dx), a pair across the lines for -atan(dx / dy): for a layout
// turned by some angle both give that angle, so the directions fold into 45 degrees either way.
// Most pairs point anywhere, but the aligned ones agree, and the peak of the smoothed histogram
// stands out.
//
// The blob form then looks at the near pairs only. Their angles are coarser, so the closer a pair
// the wider the band around the peak it may fall in; how many pairs along the rows and how many
// across them agree with the peak tells whether the text runs along rows or down columns, and how
// sure that is.

#include "zoning/core/centroid_skew.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <span>
#include <vector>

#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_measures.h"
#include "regiontoolkit/statistics.h"
#include "regiontoolkit/tracing.h"
#include "zoning/core/angle_bins.h"
#include "zoning/core/centroid_near_grid.h"
#include "zoning/core/centroid_near_tally.h"
#include "zoning/core/centroid_pair_bins.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

constexpr int kMinComponents = 20;

constexpr double kBinRadians = kAngleBinRadians;
constexpr int kLevelBin = kLevelPairBin;
constexpr int kBinCount = 2 * kLevelBin + 1;
constexpr int kSmoothingHalfWidthBins = 2;
constexpr int kPeakMaxSpanBins = 2 * kSmoothingHalfWidthBins;

// Near pairs: the distance classes in inches, and the band widths in smoothing half-widths.
constexpr double kNearestInches = 0.5;
constexpr double kNearInches = 1.0;
constexpr double kMidInches = 1.5;
constexpr double kFarInches = 2.0;
constexpr int kFarBandWidths = 1;
constexpr int kMidBandWidths = 2;
constexpr int kNearBandWidths = 4;
constexpr int kNearestBandWidths = 8;

// One direction dominates when the other has at most a tenth of its share or its count.
constexpr double kDominance = 10.0;
constexpr double kLeastShareSum = 1e-6;
constexpr double kLeastFlankMeanSum = 1e-6;
constexpr double kClearFlankShape = 2.0;
constexpr double kFlankMeasures = 3.0;

std::vector<RealPoint> ComponentCentroids(const LabelMap& map) {
  std::vector<RealPoint> centroids;
  for (const ShapeRecord& component : TraceRegions(map)) {
    centroids.push_back(RunShapeCentroid(component.m_runs));
  }
  return centroids;
}

// Every pair, or for the blob form the pairs of an even first and an odd distance. Pairs run to
// the square of the component count, so the points and counts are reached through plain pointers
// within the bounds the loops keep, without a check at every pair.
template <typename Visit>
void ForEachPair(std::span<const RealPoint> points, bool sampled, Visit visit) {
  const int count = static_cast<int>(points.size());
  const RealPoint* const point = points.data();
  const int firstStep = sampled ? 2 : 1;
  const int secondStep = sampled ? 2 : 1;
  for (int i = 0; i < count; i += firstStep) {
    const RealPoint from = point[i];
    for (int j = i + 1; j < count; j += secondStep) visit(from, point[j]);
  }
}

// Below this many pairs, making the kernel's table costs more than the kernel saves.
constexpr std::int64_t kLeastKernelPairs = 4096;

PointColumns OddPoints(const PointColumns& points) {
  PointColumns odd;
  for (int k = 1; k < points.Count(); k += 2) {
    odd.xs.push_back(points.xs[k]);
    odd.ys.push_back(points.ys[k]);
  }
  return odd;
}

// The pairs of an even first point and an odd distance are those of an even first and an odd
// second point, so the sampled form runs over the odd points alone. Nothing where there are too
// few pairs or coordinates beyond the kernel's reach.
std::optional<PointColumns> KernelColumns(std::span<const RealPoint> centroids, bool sampled) {
  const auto count = static_cast<std::int64_t>(centroids.size());
  if (count * count / (sampled ? 8 : 2) < kLeastKernelPairs) return std::nullopt;
  std::optional<PointColumns> columns = ColumnsOf(centroids);
  if (columns && sampled) columns = OddPoints(*columns);
  return columns;
}

void CountWithKernel(std::span<const RealPoint> centroids, bool sampled, const PointColumns& to,
                     PairVotes& votes) {
  const PairBinKernel kernel;
  const int count = static_cast<int>(centroids.size());
  for (int i = 0; i < count; i += sampled ? 2 : 1) {
    kernel.Vote(centroids[i], to, sampled ? i / 2 : i + 1, to.Count(), votes);
  }
}

}  // namespace

std::vector<std::int64_t> CountCentroidPairVotes(std::span<const RealPoint> centroids,
                                                 bool sampled) {
  PairVotes votes;
  if (const std::optional<PointColumns> to = KernelColumns(centroids, sampled)) {
    CountWithKernel(centroids, sampled, *to, votes);
    return votes.Summed();
  }
  const AngleBinTable& bins = AngleBinTable::Get();
  int pair = 0;
  ForEachPair(centroids, sampled,
              [&](RealPoint from, RealPoint to) { votes.Add(pair++, bins.PairBin(from, to)); });
  return votes.Summed();
}

namespace {

std::vector<int> SmoothedVotes(std::span<const RealPoint> centroids, bool sampled) {
  const std::vector<std::int64_t> votes = CountCentroidPairVotes(centroids, sampled);
  std::vector<int> clamped(kBinCount);
  std::ranges::transform(votes, clamped.begin(), [](std::int64_t count) {
    return static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max()));
  });
  return MovingAverageRounded(clamped, kSmoothingHalfWidthBins);
}

struct Peak {
  int first = 0;
  int last = 0;

  double Skew() const { return ((first + last) / 2.0 - kLevelBin) * kBinRadians; }
};

// Smoothing turns a sharp peak into a plateau; equal maxima further apart are rivals.
std::optional<Peak> FindPeak(std::span<const int> smoothed) {
  Peak peak;
  for (int bin = 1; bin < kBinCount; ++bin) {
    if (smoothed[bin] > smoothed[peak.first]) peak.first = bin;
  }
  const int most = smoothed[peak.first];
  if (most <= 0) return std::nullopt;
  peak.last = peak.first;
  for (int bin = kBinCount - 1; bin > peak.first; --bin) {
    if (smoothed[bin] == most) {
      peak.last = bin;
      break;
    }
  }
  if (peak.last - peak.first > kPeakMaxSpanBins) return std::nullopt;
  return peak;
}

// ---- The blob form's check of the peak against the near pairs.

BinBand BandAround(const Peak& peak, int halfWidths) {
  const int reach = halfWidths * kSmoothingHalfWidthBins;
  return {peak.first - reach, peak.last + reach};
}

NearPairRule NearPairRuleFor(const Peak& peak, int unit) {
  return {.nearest = RoundHalfAway(kNearestInches * unit),
          .near = RoundHalfAway(kNearInches * unit),
          .mid = RoundHalfAway(kMidInches * unit),
          .far = RoundHalfAway(kFarInches * unit),
          .bands = {BandAround(peak, kFarBandWidths), BandAround(peak, kMidBandWidths),
                    BandAround(peak, kNearBandWidths), BandAround(peak, kNearestBandWidths)}};
}

// Pairs further apart than the far class are left out before their angle is worked out.
NearPairCounts CountNearPairs(std::span<const RealPoint> centroids, const Peak& peak, int unit) {
  const NearPairRule rule = NearPairRuleFor(peak, unit);
  NearPairCounts counts;
  std::optional<PointColumns> odd;
  if (rule.far <= kMostNearFar) odd = KernelColumns(centroids, true);
  if (odd) {
    ForEachNearRun(centroids, *odd, rule.far,
                   [&](RealPoint from, const PointColumns& near, int start,
                       std::span<const std::int16_t> bins) {
                     TallyNearPairs(rule, from, near.xs.data() + start, near.ys.data() + start,
                                    bins.data(), static_cast<int>(bins.size()), counts);
                   });
  } else {
    const AngleBinTable& bins = AngleBinTable::Get();
    ForEachPair(centroids, true, [&](RealPoint from, RealPoint to) {
      TallyNearPair(
          rule, RoundAbs(to.x - from.x), RoundAbs(to.y - from.y),
          [&] { return bins.PairBin(from, to); }, counts);
    });
  }
  return counts;
}

// The floor of the histogram lets some pairs land in the band by chance; as many are taken off
// both directions as the near pairs' part of the floor under the peak.
void RemoveChanceAgreement(NearPairCounts& counts, std::span<const int> smoothed,
                           const Peak& peak) {
  const std::int64_t total = std::accumulate(smoothed.begin(), smoothed.end(), std::int64_t{0});
  const int floor = std::ranges::min(smoothed);
  const double ratio = total > 0 ? static_cast<double>(counts.nearPairs) / total : 0.0;
  if (floor <= 0) return;
  const std::int64_t underPeak = (std::int64_t{peak.last + 1 - peak.first} * floor) / 2;
  const int chance = RoundHalfAway(underPeak * ratio);
  counts.inHorizontal -= chance;
  counts.inVertical -= chance;
  if (counts.inVertical < 0) {
    counts.inHorizontal -= counts.inVertical;
    counts.inVertical = 0;
  }
  if (counts.inHorizontal < 0) {
    counts.inVertical -= counts.inHorizontal;
    counts.inHorizontal = 0;
  }
}

struct DirectionShares {
  double horizontal = 0;
  double vertical = 0;

  double Sum() const { return horizontal + vertical; }
};

DirectionShares SharesOf(const NearPairCounts& counts) {
  return {Share(counts.inHorizontal, counts.horizontal), Share(counts.inVertical, counts.vertical)};
}

void ScoreByShares(BlobCentroidSkew& result, const DirectionShares& shares, Size size) {
  const double sum = shares.Sum();
  result.horizontalScore = 0;
  result.verticalScore = 0;
  if (kDominance * shares.vertical <= shares.horizontal) {
    result.horizontalScore = 2 * size.width;
  } else if (kDominance * shares.horizontal <= shares.vertical) {
    result.verticalScore = 2 * size.height;
  } else if (shares.vertical <= shares.horizontal) {
    if (sum > kLeastShareSum)
      result.horizontalScore = RoundHalfAway(shares.horizontal / sum * 2 * size.width);
  } else if (sum > kLeastShareSum) {
    result.verticalScore = RoundHalfAway(shares.vertical / sum * 2 * size.height);
  }
}

// Both tests run; with no agreeing pair at all both pass and the columns win.
void ScoreByCounts(BlobCentroidSkew& result, const NearPairCounts& counts, Size size) {
  if (counts.inHorizontal >= RoundHalfAway(kDominance * counts.inVertical)) {
    result.horizontalScore = 2 * size.width;
    result.verticalScore = 0;
    result.score = 2 * size.width;
  }
  if (counts.inVertical >= RoundHalfAway(kDominance * counts.inHorizontal)) {
    result.horizontalScore = 0;
    result.verticalScore = 2 * size.height;
    result.score = 2 * size.height;
  }
}

// How the histogram falls away on both sides of the peak, two bins at a time.
struct FlankSlopes {
  std::int64_t steps = 0;
  std::int64_t rising = 0;  // Towards the peak.
  std::int64_t risingSum = 0;
  std::int64_t changing = 0;
  std::int64_t changingSum = 0;

  void Add(int towardsPeak) {
    ++steps;
    if (towardsPeak > 0) {
      ++rising;
      risingSum += towardsPeak;
    }
    if (towardsPeak != 0) {
      ++changing;
      changingSum += std::abs(towardsPeak);
    }
  }
};

FlankSlopes MeasureFlanks(std::span<const int> smoothed, const Peak& peak) {
  const int low = std::clamp(peak.first - kSmoothingHalfWidthBins, 0, kBinCount);
  const int high = std::clamp(peak.last + kSmoothingHalfWidthBins, 0, kBinCount);
  FlankSlopes slopes;
  for (int k = low - 1; k >= 2; --k) slopes.Add(smoothed[k] - smoothed[k - 2]);
  for (int k = high + 2; k < kBinCount; ++k) slopes.Add(smoothed[k - 2] - smoothed[k]);
  return slopes;
}

// Flanks that fall steadily towards the floor make a clear peak.
double FlankClarity(const FlankSlopes& slopes) {
  const std::int64_t falling = slopes.changing - slopes.rising;
  const std::int64_t fallingSum = slopes.changingSum - slopes.risingSum;
  const double meanRise = Share(slopes.risingSum, slopes.rising);
  const double meanFall = Share(fallingSum, falling);
  const double riseShare =
      meanRise + meanFall > kLeastFlankMeanSum ? meanRise / (meanRise + meanFall) : 0.0;
  return riseShare + Share(slopes.rising, slopes.steps) +
         Share(slopes.rising, slopes.rising + falling);
}

void ScoreByConfidence(BlobCentroidSkew& result, const DirectionShares& shares,
                       std::span<const int> smoothed, const Peak& peak, Size size) {
  const double sum = shares.Sum();
  double confidence =
      sum > kLeastShareSum ? std::abs(shares.horizontal - shares.vertical) / sum : 0.0;
  const double clarity = FlankClarity(MeasureFlanks(smoothed, peak));
  if (clarity >= kClearFlankShape) confidence += clarity / kFlankMeasures;
  if (confidence >= 1) confidence = 1;
  result.horizontalScore = 0;
  result.verticalScore = 0;
  if (shares.vertical <= shares.horizontal) {
    result.horizontalScore = RoundHalfAway(2 * size.width * confidence);
  } else {
    result.verticalScore = RoundHalfAway(2 * size.height * confidence);
  }
  result.score = result.horizontalScore + result.verticalScore;
}

}  // namespace

PageCentroidSkew EstimatePageSkewFromCentroids(const LabelMap& map) {
  PageCentroidSkew result;
  if (map.Width() < 1 || map.Height() < 1) return result;
  const std::vector<RealPoint> centroids = ComponentCentroids(map);
  if (std::ssize(centroids) < kMinComponents) return result;
  if (const std::optional<Peak> peak = FindPeak(SmoothedVotes(centroids, false))) {
    result.skew = peak->Skew();
  }
  return result;
}

BlobCentroidSkew EstimateBlobSkewFromCentroids(const LabelMap& map, int unit) {
  BlobCentroidSkew result;
  if (map.Width() < 1 || map.Height() < 1) return result;
  const std::vector<RealPoint> centroids = ComponentCentroids(map);
  if (std::ssize(centroids) < kMinComponents) return result;
  const std::vector<int> smoothed = SmoothedVotes(centroids, true);
  const std::optional<Peak> peak = FindPeak(smoothed);
  if (!peak) return result;
  result.skew = peak->Skew();

  NearPairCounts counts = CountNearPairs(centroids, *peak, unit);
  RemoveChanceAgreement(counts, smoothed, *peak);
  const DirectionShares shares = SharesOf(counts);
  ScoreByShares(result, shares, map.Extent());
  ScoreByCounts(result, counts, map.Extent());
  if (result.score == 0) ScoreByConfidence(result, shares, smoothed, *peak, map.Extent());
  return result;
}

}  // namespace vesparol::zoning
