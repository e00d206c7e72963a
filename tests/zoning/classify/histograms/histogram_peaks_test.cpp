#include "zoning/classify/histograms/histogram_peaks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <optional>
#include <vector>

#include "zoning/classify/histograms/histogram_peak_records.h"

namespace vesparol::zoning {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

constexpr double kExact = 1e-12;

struct Spike {
  int bin = 0;
  int count = 0;
};

std::vector<int> Histogram(int bins, std::initializer_list<Spike> spikes) {
  std::vector<int> histogram(bins);
  for (const Spike& spike : spikes) histogram[spike.bin] += spike.count;
  return histogram;
}

int Total(const std::vector<int>& histogram) {
  return std::accumulate(histogram.begin(), histogram.end(), 0);
}

// Smoothed, the spike is 2,000 in bins 126 to 130, a strong segment widened to [122, 135) whose
// core is those five bins; its window is itself and holds every pixel.
TEST(AnalyseHistogramPeaks, OneNarrowPeakHoldsEverything) {
  const std::vector<int> histogram = Histogram(256, {{128, 10000}});
  const std::optional<HistogramPeakSummary> summary = AnalyseHistogramPeaks(histogram, 10000);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->validPeakCount, 1);
  EXPECT_DOUBLE_EQ(summary->peakShare, 1.0);
  EXPECT_DOUBLE_EQ(summary->mainPeaksShare, 1.0);
  EXPECT_DOUBLE_EQ(summary->peakBinShare, 5.0 / 256);
  EXPECT_DOUBLE_EQ(summary->betweenShare, 0.0);
  EXPECT_DOUBLE_EQ(summary->tailShare, 0.0);
  EXPECT_DOUBLE_EQ(summary->largerTailShare, 0.0);
  EXPECT_DOUBLE_EQ(summary->occupiedBinShare, 1.0 / 256);

  const std::optional<HistogramPeakRecords> records = FindHistogramPeakRecords(histogram, 10000);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->peaks.size(), 1u);
  const HistogramPeakRecord& peak = records->peaks[0];
  EXPECT_EQ(peak.m_first, 126);
  EXPECT_EQ(peak.m_last, 130);
  EXPECT_EQ(peak.m_width, 5);
  EXPECT_EQ(peak.m_count, 10000);
  EXPECT_TRUE(peak.m_strong);
  EXPECT_TRUE(peak.m_valid);
}

// Ink at 30 and paper at 220, 300 anti-aliased pixels between them at 30 a bin, and 50 stray ones
// at bin 5. T is about 10,350, so the marks are 104 and 41: the smoothed 10 of the strays and 30
// of the gray ramp stay unmarked. Both spikes are strong peaks of five bins. Between the windows
// (28 to 222) lie the ramp and nothing else; the strays lie below 28 - 4 and form the low tail.
TEST(AnalyseHistogramPeaks, TextHasTwoPeaksWithRampBetweenAndStraysInTheTail) {
  std::vector<int> histogram = Histogram(256, {{30, 2000}, {220, 8000}, {5, 50}});
  for (int bin = 100; bin < 110; ++bin) histogram[bin] = 30;
  const int pixels = Total(histogram);
  ASSERT_EQ(pixels, 10350);
  const std::optional<HistogramPeakSummary> summary = AnalyseHistogramPeaks(histogram, pixels);
  ASSERT_TRUE(summary);
  const double peaks = 2000.0 / pixels + 8000.0 / pixels;
  EXPECT_EQ(summary->validPeakCount, 2);
  EXPECT_THAT(summary->peakShare, DoubleNear(peaks, kExact));
  EXPECT_THAT(summary->mainPeaksShare, DoubleNear(peaks, kExact));
  EXPECT_THAT(summary->betweenShare, DoubleNear(300.0 / pixels, kExact));
  EXPECT_THAT(summary->tailShare, DoubleNear(50.0 / pixels, kExact));
  EXPECT_THAT(summary->largerTailShare, DoubleNear(50.0 / pixels, kExact));
  // R(0.004 x 10,350) = 41: the strays, the ink and the paper.
  EXPECT_DOUBLE_EQ(summary->occupiedBinShare, 3.0 / 256);
  EXPECT_DOUBLE_EQ(summary->peakBinShare, 10.0 / 256);
}

// Three strong peaks; the two with the most pixels are the paper and the middle gray.
TEST(AnalyseHistogramPeaks, MainPeaksAreTheTwoLargestOfThree) {
  const std::vector<int> histogram = Histogram(256, {{30, 1000}, {128, 3000}, {220, 6000}});
  const std::optional<HistogramPeakSummary> summary = AnalyseHistogramPeaks(histogram, 10000);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->validPeakCount, 3);
  EXPECT_DOUBLE_EQ(summary->peakShare, 0.1 + 0.3 + 0.6);
  EXPECT_DOUBLE_EQ(summary->mainPeaksShare, 0.6 + 0.3);
}

// 40 in every bin: the low mark R(0.004 x 10,240) = 41 lies above every smoothed bin, so there is
// no peak. The span of windows then runs from bin 255 down to bin 0: 255 bins lie below it and
// 255 above, 251 below its start - 4 and 251 from its end + 5.
TEST(AnalyseHistogramPeaks, FlatPhotoHasNoPeakAndWideTails) {
  const std::vector<int> histogram(256, 40);
  const std::optional<HistogramPeakSummary> summary = AnalyseHistogramPeaks(histogram, 10240);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->validPeakCount, 0);
  EXPECT_DOUBLE_EQ(summary->peakShare, 0.0);
  EXPECT_DOUBLE_EQ(summary->mainPeaksShare, 0.0);
  EXPECT_DOUBLE_EQ(summary->peakBinShare, 0.0);
  EXPECT_DOUBLE_EQ(summary->occupiedBinShare, 0.0);
  EXPECT_DOUBLE_EQ(summary->betweenShare, 1 - 2 * 255 * 40 / 10240.0);
  EXPECT_DOUBLE_EQ(summary->largerTailShare, 251 * 40 / 10240.0);
  EXPECT_DOUBLE_EQ(summary->tailShare, 2 * (251 * 40 / 10240.0));
}

// A tent 20 high a bin and 20 wide each side of bin 120: 8,000 pixels, 400 at the top. Smoothed,
// the flanks keep their slope, the top is 376, and bins 102 to 138 reach the low mark 32 (none the
// high mark 80 at the foot): one weak segment, widened to [98, 143). Bins 110 to 130 stand above
// half the top, 188, and the core grows down both flanks while they fall by 3.76 or more and stay
// above 15.04, to 101 and 139: 39 bins, within 32 + 9. Of its 32-bin windows those starting at
// 104 and 105 hold the most, 7,680 each, and the first of them is taken.
TEST(AnalyseHistogramPeaks, AWidePeakKeepsItsFirstDensestWindow) {
  std::vector<int> histogram(256);
  for (int offset = -19; offset <= 19; ++offset)
    histogram[120 + offset] = 20 * (20 - std::abs(offset));
  ASSERT_EQ(Total(histogram), 8000);
  const std::optional<HistogramPeakRecords> records = FindHistogramPeakRecords(histogram, 8000);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->peaks.size(), 1u);
  const HistogramPeakRecord& peak = records->peaks[0];
  EXPECT_FALSE(peak.m_strong);
  EXPECT_EQ(peak.m_first, 101);
  EXPECT_EQ(peak.m_last, 139);
  EXPECT_EQ(peak.m_width, 39);
  EXPECT_EQ(peak.m_count, 8000);
  EXPECT_EQ(peak.m_windowStart, 104);
  EXPECT_EQ(peak.m_windowEnd, 135);
  EXPECT_DOUBLE_EQ(peak.m_windowShare, 7680.0 / 8000);
  const HistogramPeakSummary& summary = records->summary;
  EXPECT_EQ(summary.validPeakCount, 1);
  EXPECT_DOUBLE_EQ(summary.peakShare, 0.96);
  EXPECT_DOUBLE_EQ(summary.peakBinShare, 32.0 / 256);
  // The 320 pixels of the flanks outside the window lie between it and the tails.
  EXPECT_THAT(summary.betweenShare, DoubleNear(0.0, kExact));
  EXPECT_DOUBLE_EQ(summary.tailShare, 0.0);
}

// Black and white only: peaks of three bins at either end, whose tails would begin before the
// first bin and after the last. Nothing lies outside the windows.
TEST(AnalyseHistogramPeaks, PeaksAtTheEndsHaveNoTails) {
  const std::vector<int> histogram = Histogram(256, {{0, 5000}, {255, 5000}});
  const std::optional<HistogramPeakRecords> records = FindHistogramPeakRecords(histogram, 10000);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->peaks.size(), 2u);
  EXPECT_EQ(records->peaks[0].m_first, 0);
  EXPECT_EQ(records->peaks[0].m_last, 2);
  EXPECT_EQ(records->peaks[1].m_first, 253);
  EXPECT_EQ(records->peaks[1].m_last, 255);
  const HistogramPeakSummary& summary = records->summary;
  EXPECT_EQ(summary.validPeakCount, 2);
  EXPECT_DOUBLE_EQ(summary.peakShare, 1.0);
  EXPECT_DOUBLE_EQ(summary.betweenShare, 0.0);
  EXPECT_DOUBLE_EQ(summary.tailShare, 0.0);
  EXPECT_DOUBLE_EQ(summary.largerTailShare, 0.0);
  EXPECT_DOUBLE_EQ(summary.peakBinShare, 6.0 / 256);
}

TEST(AnalyseHistogramPeaks, TooFewPixelsOrNoBinsGiveNothing) {
  EXPECT_FALSE(AnalyseHistogramPeaks(Histogram(256, {{128, 99}}), 99));
  EXPECT_FALSE(AnalyseHistogramPeaks({}, 1000));
  EXPECT_FALSE(AnalyseGrayHistogramPeaks(Histogram(511, {{255, 99}}), 99));
  EXPECT_TRUE(AnalyseHistogramPeaks(Histogram(256, {{128, 100}}), 100));
}

// 9,000 equal-channel pixels and 100 at bin 247. At half the marks (45 and 18) the strays make a
// weak segment of their own, a peak too light to be valid, and the strong one widens over the
// eight bins down to 245. The tail starts only below 253 - 8, so the strays, eight bins below the
// window, are not in it; between the valid window and the ends lie just the strays.
TEST(AnalyseGrayHistogramPeaks, DifferencePeaksHaveWiderTailMargins) {
  const std::vector<int> histogram = Histogram(511, {{255, 9000}, {247, 100}});
  const std::optional<HistogramPeakSummary> summary = AnalyseGrayHistogramPeaks(histogram, 9100);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->peakCount, 2);
  EXPECT_THAT(summary->peakShare, DoubleNear(9000.0 / 9100, kExact));
  EXPECT_DOUBLE_EQ(summary->tailShare, 0.0);
  EXPECT_THAT(summary->betweenShare, DoubleNear(0.0, kExact));
  // R(0.002 x 9,100) = 18: both bins.
  EXPECT_DOUBLE_EQ(summary->occupiedBinShare, 2.0 / 511);
}

HistogramPeakRecord Peak(int first, int last, double share, bool strong = false) {
  return {.m_first = first,
          .m_last = last,
          .m_width = last - first + 1,
          .m_windowShare = share,
          .m_valid = true,
          .m_strong = strong};
}

std::vector<bool> ValidFlags(const std::vector<HistogramPeakRecord>& peaks) {
  std::vector<bool> flags;
  for (const HistogramPeakRecord& peak : peaks) flags.push_back(peak.m_valid);
  return flags;
}

struct MergeCase {
  const char* what;
  std::vector<HistogramPeakRecord> peaks;
  int binCount;
  std::vector<bool> valid;
};

TEST(MergeHistogramPeaks, ThinsTouchingAndOverlappingNeighbours) {
  const std::vector<MergeCase> cases{
      {"close, the faint one goes", {Peak(90, 100, 0.3), Peak(100, 105, 0.04)}, 256, {1, 0}},
      {"close, 0.05 stays", {Peak(90, 100, 0.3), Peak(100, 105, 0.06)}, 256, {1, 1}},
      {"close, half the best stays", {Peak(90, 100, 0.07), Peak(100, 105, 0.04)}, 256, {1, 1}},
      {"far, only the best stays", {Peak(60, 100, 0.3), Peak(100, 105, 0.2, true)}, 256, {1, 0}},
      {"between, weak goes", {Peak(80, 100, 0.3), Peak(100, 105, 0.2)}, 256, {1, 0}},
      {"between, strong stays", {Peak(80, 100, 0.3), Peak(100, 105, 0.2, true)}, 256, {1, 1}},
      {"between for 511 bins", {Peak(65, 100, 0.3), Peak(100, 105, 0.2)}, 511, {1, 0}},
      {"close for 511 bins", {Peak(80, 100, 0.3), Peak(100, 104, 0.2)}, 511, {1, 1}},
      {"between for 256 bins", {Peak(80, 100, 0.3), Peak(100, 104, 0.2)}, 256, {1, 0}},
      {"overlap, the later of equals",
       {Peak(90, 102, 0.2, true), Peak(100, 110, 0.2, true)},
       256,
       {0, 1}},
      {"a run of three",
       {Peak(90, 95, 0.1, true), Peak(95, 100, 0.3, true), Peak(100, 110, 0.2, true)},
       256,
       {1, 1, 1}},
      {"apart, untouched", {Peak(10, 20, 0.03), Peak(22, 30, 0.3)}, 256, {1, 1}},
  };
  for (const MergeCase& test : cases) {
    std::vector<HistogramPeakRecord> peaks = test.peaks;
    MergeHistogramPeaks(peaks, test.binCount);
    EXPECT_EQ(ValidFlags(peaks), test.valid) << test.what;
  }
}

// An invalid record breaks a run: the two valid ones around it are not neighbours.
TEST(MergeHistogramPeaks, InvalidRecordsJoinNothing) {
  std::vector<HistogramPeakRecord> peaks{Peak(60, 100, 0.3), Peak(100, 100, 0.0),
                                         Peak(100, 105, 0.2)};
  peaks[1].m_valid = false;
  MergeHistogramPeaks(peaks, 256);
  EXPECT_THAT(ValidFlags(peaks), ElementsAre(true, false, true));
}

}  // namespace
}  // namespace vesparol::zoning
