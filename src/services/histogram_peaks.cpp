// The modes of a histogram, from the sign changes of its slope. Both the counts and their slope are
// smoothed exponentially from the dark end up, which irons out the comb that a tone curve leaves,
// at the price of a lag: summits and valleys are reported some ten bins too bright.

#include <cstddef>
#include <vector>

#include "services/histogram.h"

namespace vesparol {
namespace {

// The weight of the newest value, 2 / (n + 1) for an average over about n bins.
constexpr double kHeightSmoothingWeight = 0.09523809523809523;  // 20 bins.
constexpr double kSlopeSmoothingWeight = 0.2857142857142857;    // 6 bins.

// Smoothed pixels a bin. A summit no higher than this is noise.
constexpr double kNoiseHeight = 20.0;

constexpr int kLastBin = Histogram::kBinCount - 1;

std::vector<double> SmoothExponentially(std::vector<double> values, double weight) {
  for (std::size_t i = 1; i < values.size(); ++i) {
    values[i] = (1 - weight) * values[i - 1] + weight * values[i];
  }
  return values;
}

// The step from each value to the next.
std::vector<double> Differences(const std::vector<double>& values) {
  std::vector<double> steps(values.size() - 1);
  for (std::size_t i = 0; i < steps.size(); ++i) steps[i] = values[i + 1] - values[i];
  return steps;
}

}  // namespace

std::vector<PeakRange> Histogram::FindPeaks() const {
  const auto height = SmoothExponentially({m_bins.begin(), m_bins.end()}, kHeightSmoothingWeight);
  const auto slope = SmoothExponentially(Differences(height), kSlopeSmoothingWeight);

  std::vector<PeakRange> peaks;
  int start = 0;
  double countSinceStart = 0;
  const auto closePeak = [&](int summit, int end) {
    peaks.push_back({start, summit, end, countSinceStart / Total() * 100});
    start = end;
    countSinceStart = 0;
  };

  // A histogram that falls from the outset has a summit in bin 0, however low.
  constexpr int kNoSummit = -1;
  int summit = height[1] < height[0] ? 0 : kNoSummit;
  bool wasRising = slope[0] > 0;
  for (int bin = 0; bin < kLastBin; ++bin) {
    const bool rising = slope[bin] > 0;
    if (wasRising && !rising && height[bin] > kNoiseHeight) {
      summit = bin;
    } else if (!wasRising && rising && summit != kNoSummit) {
      closePeak(summit, bin);
      summit = kNoSummit;
    }
    wasRising = rising;
    countSinceStart += m_bins[bin];
  }

  // A peak's share stops short of its end bin, here too: it leaves out the saturated pixels.
  const bool risesToTheEnd = height[kLastBin - 1] < height[kLastBin];
  if (risesToTheEnd && height[kLastBin] > kNoiseHeight) closePeak(kLastBin, kLastBin);
  return peaks;
}

}  // namespace vesparol
