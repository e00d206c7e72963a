// A split between a dark mass and a light peak, such as ink and paper, within a range of the
// histogram. It starts where the histogram first drops below a floor, from the light end of the
// range. The spread from the dark mass's last peak to where the upper tail begins puts a cut a
// third of it below the light mean. A cut below the split moves to the foot of the light peak's
// rise, which is the answer when the dark mass lies inside the range; otherwise the cut keeps a
// third of the spread below the light mean, but moves to the middle of the range when that would
// put it in the range's darker half.

#include "zoning/core/level_split.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>

#include "regiontoolkit/rounding.h"
#include "zoning/core/histograms.h"

namespace vesparol::zoning {
namespace {

// The upper tail above the light peak that the split keeps clear of.
constexpr double kUpperTailShare = 0.01;
constexpr double kTailThirds = 3.0;

// The bin just above the highest one from which the upper tail holds the given share.
int UpperTailStart(std::span<const int> histogram) {
  const int bins = static_cast<int>(histogram.size());
  const std::int64_t total = std::accumulate(histogram.begin(), histogram.end(), std::int64_t{0});
  const std::int64_t tail = RoundHalfAway(static_cast<double>(total) * kUpperTailShare);
  std::int64_t sum = 0;
  for (int bin = bins - 1; bin >= 0; --bin) {
    sum += histogram[bin];
    if (sum >= tail) return bin + 1;
  }
  return 0;
}

int MeanBinOver(std::span<const int> histogram, int start, int end, int ifEmpty) {
  const std::span<const int> part = histogram.subspan(start, end - start);
  if (std::accumulate(part.begin(), part.end(), std::int64_t{0}) == 0) return ifEmpty;
  return start + HistogramMeanBin(part);
}

// The last strict local maximum after the dark mean and before the split.
int LastDarkPeak(std::span<const int> histogram, int darkMean, int split) {
  int peak = darkMean;
  for (int bin = darkMean + 1; bin < split - 1; ++bin) {
    if (histogram[bin - 1] < histogram[bin] && histogram[bin] > histogram[bin + 1]) peak = bin;
  }
  return peak;
}

int FirstHighestBin(std::span<const int> histogram, int start) {
  int highest = start;
  for (int bin = start + 1; bin < std::ssize(histogram); ++bin) {
    if (histogram[bin] > histogram[highest]) highest = bin;
  }
  return highest;
}

// The bin before the steepest step from `start` up to the top.
int SteepestRise(std::span<const int> histogram, int start, int top) {
  int steepest = start;
  int steepestRise = 0;
  for (int bin = start; bin < top; ++bin) {
    const int rise = histogram[bin + 1] - histogram[bin];
    if (rise > steepestRise) {
      steepestRise = rise;
      steepest = bin;
    }
  }
  return steepest;
}

// Back from `from` to the first bin that is no higher than the one before it; `start` when the
// slope falls all the way.
int WhereTheSlopeFlattens(std::span<const int> histogram, int start, int from) {
  for (int bin = from; bin >= start + 1; --bin) {
    if (histogram[bin] <= histogram[bin - 1]) return bin;
  }
  return start;
}

// The bin before the largest rise relative to its own count, over [from, to); 0 for none.
int SteepestRelativeRise(std::span<const int> histogram, int from, int to) {
  int relativeFoot = 0;
  double steepestRatio = 0.0;
  for (int bin = from; bin < to; ++bin) {
    const double ratio =
        histogram[bin] > 0
            ? static_cast<double>(histogram[bin + 1] - histogram[bin]) / histogram[bin]
            : 0.0;
    if (ratio > steepestRatio) {
      steepestRatio = ratio;
      relativeFoot = bin;
    }
  }
  return relativeFoot;
}

// The foot of the light peak's steepest rise between `start` and the peak's top: back from the
// steepest step to where the slope flattens, then on to the steepest relative rise from there.
int FootOfLightPeak(std::span<const int> histogram, int start) {
  const int steepest = SteepestRise(histogram, start, FirstHighestBin(histogram, start));
  const int foot = WhereTheSlopeFlattens(histogram, start, steepest);
  return std::max(foot, SteepestRelativeRise(histogram, foot, steepest));
}

// The lightest bin from `lowest` to `highest` whose count lies below the floor.
std::optional<int> LastBinBelowFloor(std::span<const int> histogram, int lowest, int highest,
                                     int floor) {
  for (int bin = highest; bin >= lowest; --bin) {
    if (histogram[bin] < floor) return bin;
  }
  return std::nullopt;
}

}  // namespace

std::uint8_t RefineLevelSplit(int a, int b, std::span<const int> histogram, int floor,
                              std::uint8_t threshold) {
  const int bins = static_cast<int>(histogram.size());
  if (a < 0 || a > bins || b < 0 || b >= bins || bins <= 0) return threshold;

  int split = LastBinBelowFloor(histogram, a, b, floor).value_or(threshold);
  const int tailStart = UpperTailStart(histogram);
  split = std::clamp(split, 0, bins - 1);
  const int darkMean = std::clamp(MeanBinOver(histogram, 0, split, 0), 0, bins - 1);
  const int lightMean = std::clamp(MeanBinOver(histogram, split, bins, bins - 1), 0, bins - 1);
  const int darkPeak = LastDarkPeak(histogram, darkMean, split);

  const int spread = std::max(0, tailStart - darkPeak);
  int cut = lightMean - RoundHalfAway(spread / kTailThirds);
  if (cut <= a) cut = a + 1;
  if (cut > split) cut = split;
  if (cut > bins - 1) cut = bins - 1;

  // With the dark mass inside the range the foot of the light peak is the cut. Otherwise the
  // cut keeps a third of the spread below the light mean, but moves to the middle of the range
  // when that would put it in the range's darker half.
  if (cut < split) {
    cut = FootOfLightPeak(histogram, cut);
    if (darkMean >= a) return static_cast<std::uint8_t>(std::clamp(cut, 0, bins - 1));
  }
  const int reach = std::max(lightMean - cut, RoundHalfAway(spread / kTailThirds));
  cut = lightMean - reach;
  if (cut - a < split - cut) cut = (a + 1 + split) / 2;
  return static_cast<std::uint8_t>(std::clamp(cut, 0, bins - 1));
}

}  // namespace vesparol::zoning
