#include "zoning/classify/histograms/peak_cores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace vesparol::zoning {
namespace {

// Each bin's mean of the bins at most two away that the histogram has, summed afresh.
std::vector<double> PlainFiveBinMeans(const std::vector<int>& histogram) {
  const int bins = static_cast<int>(histogram.size());
  std::vector<double> means(bins);
  for (int bin = 0; bin < bins; ++bin) {
    const int first = std::max(bin - 2, 0);
    const int end = std::min(bin + 3, bins);
    std::int64_t sum = 0;
    for (int i = first; i < end; ++i) sum += histogram[i];
    means[bin] = static_cast<double>(sum) / (end - first);
  }
  return means;
}

// Lengths from none to past both histogram forms, counts up to the largest a bin may hold, so
// that a sum carried from bin to bin would show any bin it kept or lost.
TEST(SmoothFiveBins, MatchesFreshSumsOverEveryWindow) {
  std::mt19937 random(11);
  for (const int bins : {0, 1, 2, 3, 4, 5, 6, 7, 256, 511}) {
    for (const int largest : {3, 1000, 2147483647}) {
      SCOPED_TRACE(testing::Message() << bins << " bins up to " << largest);
      std::vector<int> histogram(bins);
      for (int& count : histogram) count = std::uniform_int_distribution<int>(0, largest)(random);
      EXPECT_EQ(SmoothFiveBins(histogram), PlainFiveBinMeans(histogram));
    }
  }
}

}  // namespace
}  // namespace vesparol::zoning
