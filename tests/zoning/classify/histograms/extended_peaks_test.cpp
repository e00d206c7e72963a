#include "zoning/classify/histograms/extended_peaks.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "regiontoolkit/geometry.h"

namespace vesparol::zoning {
namespace {

struct Spike {
  int bin = 0;
  int count = 0;
};

// 10,000 pixels: the spikes, and 20 in each bin of the given ranges, too few to be marked.
std::vector<int> Histogram(std::initializer_list<Spike> spikes,
                           std::initializer_list<Range> spread) {
  std::vector<int> histogram(256);
  for (const Spike& spike : spikes) histogram[spike.bin] = spike.count;
  for (const Range& range : spread) {
    for (int bin = range.start; bin < range.end; ++bin) histogram[bin] = 20;
  }
  return histogram;
}

struct DominanceCase {
  const char* what;
  std::vector<int> histogram;
  int validPeaks;
  int dominance;
};

// Each spike is a peak of five bins. One peak of 0.7: density 0.14 per bin against 0.3 / 251
// outside, a contrast of 117 and a bonus of 0.117: 0.817 reaches 0.8 only. One of 0.75: contrast
// 151, 0.901 reaches three steps. Two of 0.375: contrast 74, 0.824 reaches 0.8 but not 0.85.
TEST(AnalyseHistogramPeaksExtended, CountsHowFarDominantPeaksClimb) {
  const std::vector<DominanceCase> cases{
      {"one peak of 0.7", Histogram({{128, 7000}}, {{0, 100}, {160, 210}}), 1, 1},
      {"one peak of 0.75", Histogram({{128, 7500}}, {{0, 100}, {160, 185}}), 1, 3},
      {"two peaks of 0.375", Histogram({{60, 3750}, {190, 3750}}, {{0, 50}, {70, 145}}), 2, 1},
      {"one peak of 0.85", Histogram({{128, 8500}}, {{0, 75}}), 1, 0},
      {"three peaks",
       Histogram({{30, 2000}, {128, 2000}, {220, 2000}}, {{60, 100}, {150, 200}, {230, 256}}), 3,
       0},
      {"none", Histogram({}, {{0, 256}}), 0, 0},
  };
  for (const DominanceCase& test : cases) {
    int pixels = 0;
    for (const int count : test.histogram) pixels += count;
    const std::optional<ExtendedPeakSummary> summary =
        AnalyseHistogramPeaksExtended(test.histogram, pixels);
    ASSERT_TRUE(summary) << test.what;
    EXPECT_EQ(summary->peaks.validPeakCount, test.validPeaks) << test.what;
    EXPECT_EQ(summary->dominanceCount, test.dominance) << test.what;
  }
}

// The summary is that of the plain analysis.
TEST(AnalyseHistogramPeaksExtended, KeepsThePlainSummary) {
  const std::vector<int> histogram = Histogram({{128, 7000}}, {{0, 100}, {160, 210}});
  const std::optional<ExtendedPeakSummary> extended =
      AnalyseHistogramPeaksExtended(histogram, 10000);
  const std::optional<HistogramPeakSummary> plain = AnalyseHistogramPeaks(histogram, 10000);
  ASSERT_TRUE(extended && plain);
  EXPECT_DOUBLE_EQ(extended->peaks.peakShare, 0.7);
  EXPECT_EQ(extended->peaks.peakShare, plain->peakShare);
  EXPECT_EQ(extended->peaks.tailShare, plain->tailShare);
  EXPECT_EQ(extended->peaks.occupiedBinShare, plain->occupiedBinShare);
  EXPECT_FALSE(AnalyseHistogramPeaksExtended(histogram, 99));
}

}  // namespace
}  // namespace vesparol::zoning
