#include "regiontoolkit/statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "regiontoolkit/rounding.h"

namespace vesparol {
namespace {

int RoundedHalfUp(double value) { return Truncate(value + 0.5); }

// The bins from the first count that is not zero to the last. Sums skip the empty bins on either
// side, which only ever add an exact zero to them: histograms of small regions fill a few bins of
// many.
struct OccupiedBins {
  int first = 0;
  int end = 0;
};

OccupiedBins FindOccupiedBins(std::span<const int> counts) {
  const auto isOccupied = [](int count) { return count != 0; };
  const auto first = std::ranges::find_if(counts, isOccupied);
  if (first == counts.end()) return {};
  const auto last = std::ranges::find_if(counts.rbegin(), counts.rend(), isOccupied);
  return {static_cast<int>(first - counts.begin()), static_cast<int>(counts.rend() - last)};
}

double MeanBin(std::span<const int> counts, OccupiedBins occupied, std::int64_t total) {
  double sum = 0;
  for (int bin = occupied.first; bin < occupied.end; ++bin)
    sum += static_cast<double>(bin) * counts[bin];
  return total != 0 ? sum / static_cast<double>(total) : sum;
}

double SampleDeviation(std::span<const int> counts, OccupiedBins occupied, std::int64_t total,
                       double mean) {
  double squares = 0;
  for (int bin = occupied.first; bin < occupied.end; ++bin) {
    squares += (bin - mean) * (bin - mean) * counts[bin];
  }
  return total > 1 ? std::sqrt(squares / static_cast<double>(total - 1)) : squares;
}

// The running sum stays zero before the first occupied bin and stops growing after the last.
int MedianBin(std::span<const int> counts, OccupiedBins occupied, std::int64_t total) {
  std::int64_t runningSum = 0;
  if (occupied.first > 0 && runningSum > total / 2) return 0;
  for (int bin = occupied.first; bin < occupied.end; ++bin) {
    runningSum += counts[bin];
    if (runningSum > total / 2) return bin;
  }
  return 0;
}

// A highest bin above zero is an occupied one, and the first of them lies among those.
int ModeBin(std::span<const int> counts, OccupiedBins occupied) {
  const std::span<const int> span = counts.subspan(occupied.first, occupied.end - occupied.first);
  const auto highest = std::ranges::max_element(span);
  return highest != span.end() && *highest > 0
             ? occupied.first + static_cast<int>(highest - span.begin())
             : 0;
}

// The entering value is added to the running sum before the leaving one is taken off. With reals
// that order shows in the last bits, and peak finders compare neighbouring means exactly.
template <typename Sum, typename Value, typename Store>
std::vector<Value> MovingAverage(std::span<const Value> values, int halfWidth, Store store) {
  std::vector<Value> means(values.begin(), values.end());
  const int length = static_cast<int>(values.size());
  const int reach = std::min(halfWidth, length / 2 - 1);
  if (reach < 1) return means;

  Sum sum = std::accumulate(values.begin(), values.begin() + reach, Sum{0});
  for (int i = 0; i < length; ++i) {
    if (i + reach < length) sum += values[i + reach];
    if (i > reach) sum -= values[i - reach - 1];
    const int count = std::min(i + reach + 1, length) - std::max(i - reach, 0);
    means[i] = store(static_cast<double>(sum) / count);
  }
  return means;
}

}  // namespace

HistogramSummary HistogramStatistics(std::span<const int> counts, std::int64_t total) {
  const OccupiedBins occupied = FindOccupiedBins(counts);
  const double mean = MeanBin(counts, occupied, total);
  return {.mean = RoundedHalfUp(mean),
          .deviation = RoundedHalfUp(SampleDeviation(counts, occupied, total, mean)),
          .median = MedianBin(counts, occupied, total),
          .mode = ModeBin(counts, occupied)};
}

std::vector<int> MovingAverageRounded(std::span<const int> values, int halfWidth) {
  return MovingAverage<std::int64_t>(values, halfWidth, RoundedHalfUp);
}

std::vector<double> SmoothProfile(std::span<const double> values, int halfWidth) {
  return MovingAverage<double>(values, halfWidth, [](double mean) { return mean; });
}

}  // namespace vesparol
