/*
 * Pins down which stretch of bins the two peak searches pick from one hand-made histogram. The
 * range search works on integer counts inside given limits, the open-ended one on a copy in
 * doubles from a start bin on. Bin ranges are half open, and a share is a part of the whole
 * histogram's total, not of the searched range.
 */
#include "imagelib/core/histogram_peak.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

// 32 bins make a window of 6. The total is 100.
const std::vector<int> kSpikeAndHills{
    0, 20, 0,  0,  0, 0, 0, 0, 0, 0,  // The highest bin, but not the most mass.
    6, 4,  15, 15, 3, 7, 0, 0, 0, 0,  //
    0, 0,  0,  1,  4, 5, 9, 5, 5, 1, 0, 0};

// Bins 10 to 15 hold 50 and win. The peak runs from its summit down to 4 at bin 11 and 3 at bin
// 14, as 6 and 7 rise beyond them, and 4 + 15 + 15 + 3 gives 0.37.
TEST(HistogramPeaks, ThePeakIsTheSummitOfTheHeaviestWindowDownToTheNextRise) {
  const struct {
    const char* name;
    Range range;
    Range bins;
    double share;
  } cases[] = {
      {"between two rises", {0, 32}, {11, 15}, 0.37},
      {"the first of two equal windows cuts the flank", {16, 32}, {23, 29}, 0.29},
      {"level ground belongs to the flanks", {0, 10}, {0, 6}, 0.20},
      {"narrower than a window", {13, 16}, {13, 15}, 0.18},
      {"empty", {32, 32}, {32, 32}, 0},
      {"before the first bin", {-1, 32}, {0, 0}, 0},
      {"beyond the last bin", {0, 33}, {0, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HistogramPeak peak = FindHistogramPeakInRange(kSpikeAndHills, c.range);
    EXPECT_EQ(peak.bins, c.bins);
    EXPECT_DOUBLE_EQ(peak.share, c.share);
  }
}

TEST(HistogramPeaks, TheOpenEndedSearchNeedsAWholeWindow) {
  const std::vector<double> histogram(kSpikeAndHills.begin(), kSpikeAndHills.end());
  EXPECT_EQ(FindHistogramPeak(histogram, 0).bins, (Range{11, 15}));
  // Bins 26 to 31 are exactly one window of 6; a start at 27 leaves 5 and finds nothing.
  EXPECT_EQ(FindHistogramPeak(histogram, 26).bins, (Range{26, 32}));
  EXPECT_EQ(FindHistogramPeak(histogram, 27).bins, Range{});
  EXPECT_EQ(FindHistogramPeak({}, 0).bins, Range{});
  EXPECT_EQ(FindHistogramPeak(std::vector{0.0, 0.4, 0.0}, 0).share, 0.0);
}

}  // namespace
}  // namespace vesparol::imagelib
