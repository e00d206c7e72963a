// Ink and paper are taken for two normal distributions of gray. Starting beside the paper's peak,
// each pass fits one to either side of the threshold and moves the threshold to where the two
// curves cross, which misjudges the fewest pixels. Paper is seldom quite normal, so a result on the
// rising flank of its peak is then walked down to the foot.

#include "imagelib/core/threshold.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include "imagelib/core/histogram_peak.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/shape_counts.h"
#include "regiontoolkit/statistics.h"

namespace vesparol::imagelib {
namespace {

constexpr int kLowestThreshold = 16;    // Gray level.
constexpr int kDarkestPaperLevel = 64;  // Gray level.
constexpr int kHistogramHalfWidth = 8;  // Bins.
constexpr int kSlopeHalfWidth = 4;      // Bins.
constexpr int kSettledStep = 2;         // Levels; a smaller move ends the iteration.
constexpr int kMaxPasses = 256;

// A flank is where the histogram grows by more than this many pixels from one level to the next,
// in an image of the reference size.
constexpr double kFlankSlope = 40.0;
constexpr double kReferencePixelCount = 931104.0;

struct Population {
  double mass = 0;
  double mean = 0;
  double variance = 0;
};

// Nothing when the levels hold no pixel or have no spread.
std::optional<Population> FitPopulation(std::span<const double> histogram, Range levels) {
  double mass = 0;
  double sum = 0;
  double sumOfSquares = 0;
  for (int level = levels.start; level < levels.end; ++level) {
    mass += histogram[level];
    sum += level * histogram[level];
    sumOfSquares += level * level * histogram[level];
  }
  if (mass <= 0) return std::nullopt;
  const double mean = sum / mass;
  const double variance = sumOfSquares / mass - mean * mean;
  if (variance <= 0) return std::nullopt;
  return Population{mass, mean, variance};
}

// Equating the logarithms of the two curves gives a quadratic in the level.
std::optional<int> CrossingLevel(const Population& ink, const Population& paper) {
  const double squared = 1.0 / ink.variance - 1.0 / paper.variance;
  const double linear = (ink.mean / ink.variance - paper.mean / paper.variance) * -2.0;
  const double constant = ink.mean * ink.mean / ink.variance -
                          paper.mean * paper.mean / paper.variance + std::log(ink.variance) -
                          std::log(paper.variance) -
                          2.0 * (std::log(ink.mass) - std::log(paper.mass));
  if (squared == 0 || 4.0 * squared * constant > linear * linear) return std::nullopt;
  const int level =
      Truncate((-linear + std::sqrt(linear * linear - 4.0 * squared * constant)) / (2.0 * squared));
  if (level < 0 || level >= kLevelCount) return std::nullopt;
  return level;
}

int PickThresholdFromPeak(std::span<const double> histogram) {
  const Range peak = FindHistogramPeak(histogram, kDarkestPaperLevel).bins;
  // A peak that runs into the dark end is ink, and the paper lies beyond it.
  if (peak.start <= kDarkestPaperLevel) return peak.end;
  const double darker = std::accumulate(histogram.begin(), histogram.begin() + peak.start, 0.0);
  const double lighter = std::accumulate(histogram.begin() + peak.end, histogram.end(), 0.0);
  return lighter < darker ? peak.start : kDefaultThreshold;
}

std::optional<int> RefineThreshold(std::span<const double> histogram, int threshold) {
  int previous = 0;
  for (int pass = 0; pass < kMaxPasses && std::abs(threshold - previous) >= kSettledStep; ++pass) {
    const std::optional<Population> ink = FitPopulation(histogram, {0, threshold});
    const std::optional<Population> paper = FitPopulation(histogram, {threshold, kLevelCount});
    if (!ink || !paper) return std::nullopt;
    const std::optional<int> crossing = CrossingLevel(*ink, *paper);
    if (!crossing) return std::nullopt;
    previous = threshold;
    threshold = *crossing;
  }
  return threshold;
}

// Entry i is the rise from level i to the next.
std::vector<double> SmoothedSlopes(std::span<const double> histogram) {
  std::vector<double> slopes(histogram.size() - 1);
  for (std::size_t i = 0; i < slopes.size(); ++i) slopes[i] = histogram[i + 1] - histogram[i];
  return SmoothProfile(slopes, kSlopeHalfWidth);
}

int FootOfFlank(std::span<const double> histogram, int level, Size image) {
  const double flankSlope = image.width * kFlankSlope * image.height / kReferencePixelCount;
  const std::vector<double> slopes = SmoothedSlopes(histogram);
  while (level >= 1 && level < std::ssize(slopes) && slopes[level] > flankSlope) --level;
  return level;
}

// One run a row, so that the whole image is counted as a region is: in partial tallies, which
// film base and bare glass, long runs of one level, would otherwise keep waiting on one counter.
RunShape WholeImage(Size image) {
  RunShape shape;
  shape.Reserve(image.height, image.height);
  for (int y = 0; y < image.height; ++y) shape.AppendRun(y, {0, image.width});
  return shape;
}

}  // namespace

void BuildGrayHistogram(VardenmorContext& context) {
  if (context.m_histogram || !context.HasImage()) return;
  context.m_histogram = CountRunShapeLevels(context.m_gray, WholeImage(context.ImageSize()));
}

int MinimumErrorThreshold(const LevelCounts& histogram, Size image) {
  const std::vector<double> counts(histogram.begin(), histogram.end());
  const std::vector<double> smoothed = SmoothProfile(counts, kHistogramHalfWidth);
  const std::optional<int> threshold = RefineThreshold(smoothed, PickThresholdFromPeak(smoothed));
  return threshold ? FootOfFlank(smoothed, *threshold, image) : kDefaultThreshold;
}

void ComputeBackgroundThreshold(VardenmorContext& context) {
  context.m_thresholds.fill(kDefaultThreshold);
  if (!context.HasImage()) return;
  BuildGrayHistogram(context);
  const auto threshold = static_cast<std::uint8_t>(
      std::max(MinimumErrorThreshold(*context.m_histogram, context.ImageSize()), kLowestThreshold));
  if (context.IsColour()) {
    context.m_thresholds.fill(threshold);
  } else {
    context.m_thresholds[0] = threshold;
  }
}

}  // namespace vesparol::imagelib
