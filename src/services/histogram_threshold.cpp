// Minimum-error thresholding, after Kittler and Illingworth. Every threshold splits the histogram
// into a dark and a light class. Each is fitted with a normal distribution, and the threshold wins
// whose pair explains the histogram best. Unlike a split half-way between the means, this copes
// with classes of very different size and spread, such as a little ink on much paper.

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "services/histogram.h"

namespace vesparol {
namespace {

constexpr int kLastBin = Histogram::kBinCount - 1;
constexpr int kSmoothingHalfWidthBins = 8;

// The fit is deceptively good where one class is a sliver, so the search keeps away from the ends
// of the scale and from this share of the pixels in either tail.
constexpr LevelRange kAllowedThresholds = {15, 240};
constexpr double kTailShare = 0.05;

// A class whose count, mean or variance is below this cannot be fitted.
constexpr double kNegligible = 0.001;

class LevelClass {
 public:
  void Add(int level, double count) {
    m_count += count;
    m_sum += level * count;
    m_sumOfSquares += level * level * count;
  }

  bool CanBeFitted() const {
    return m_count >= kNegligible && Mean() >= kNegligible && Variance() >= kNegligible;
  }

  double SpreadTerm() const { return m_count * std::log(std::sqrt(Variance())); }
  double SizeTerm() const { return m_count * std::log(m_count); }

 private:
  double Mean() const { return m_sum / m_count; }
  double Variance() const { return m_sumOfSquares / m_count - Mean() * Mean(); }

  double m_count = 0;
  double m_sum = 0;
  double m_sumOfSquares = 0;
};

// Lower is better. The classes are weighed by count, not by share, so for all but a handful of
// pixels a real fit lies far below the 0 that stands for none.
double FitError(const LevelClass& dark, const LevelClass& light) {
  if (!dark.CanBeFitted() || !light.CanBeFitted()) return 0;
  return 1 + 2 * (dark.SpreadTerm() + light.SpreadTerm()) -
         2 * (dark.SizeTerm() + light.SizeTerm());
}

// The error of every threshold, which itself belongs to the dark class.
std::array<double, Histogram::kBinCount> FitErrors(std::span<const double> bins) {
  std::array<LevelClass, Histogram::kBinCount> above;
  for (int level = kLastBin; level > 0; --level) {
    above[level - 1] = above[level];
    above[level - 1].Add(level, bins[level]);
  }

  std::array<double, Histogram::kBinCount> errors{};
  LevelClass dark;
  for (int level = 0; level <= kLastBin; ++level) {
    dark.Add(level, bins[level]);
    errors[level] = FitError(dark, above[level]);
  }
  return errors;
}

// The bin at which the count, summed from `level` on in steps of `step`, reaches `tailCount`.
int EndOfTail(std::span<const double> bins, int level, int step, double tailCount) {
  double count = bins[level];
  for (int binsLeft = kLastBin; binsLeft > 0 && count < tailCount; --binsLeft) {
    level += step;
    count += bins[level];
  }
  return level;
}

LevelRange SearchRange(std::span<const double> bins, double total) {
  const auto allowed = [](int level) {
    return std::clamp(level, kAllowedThresholds.low, kAllowedThresholds.high);
  };
  const double tailCount = kTailShare * total;
  return {allowed(EndOfTail(bins, 0, +1, tailCount)),
          allowed(EndOfTail(bins, kLastBin, -1, tailCount))};
}

}  // namespace

int Histogram::KittlerThreshold() const {
  const auto errors = FitErrors(SmoothBins(m_bins, kSmoothingHalfWidthBins));
  const LevelRange search = SearchRange(m_bins, Total());
  int best = search.low;
  for (int level = search.low + 1; level <= search.high; ++level) {
    if (errors[level] < errors[best]) best = level;
  }
  return best;
}

}  // namespace vesparol
