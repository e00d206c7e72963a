#include "zoning/classify/tables/text_peaks.h"

#include <gtest/gtest.h>

#include <vector>

#include "zoning/classify/tables/line_class_letters.h"

namespace vesparol::zoning {
namespace {

// Lines of `pixels` pixels inside the candidate with the given ink shares.
std::vector<ProfileBin> Bins(const std::vector<double>& shares, int pixels = 10) {
  std::vector<ProfileBin> bins;
  for (const double share : shares) {
    const int ink = static_cast<int>(share * pixels + 0.5);
    bins.push_back({.shapeCount = pixels, .darkCount = ink, .darkShare = share});
  }
  return bins;
}

std::vector<LineClass> Text(std::size_t n) { return std::vector<LineClass>(n, D); }

// At 75 dpi the share is smoothed over 2 lines to each side and a peak spans at least 4 lines.
TEST(FindRatioPeaks, FindsTwoTextLines) {
  const auto bins = Bins({0, 0, .8, .8, .8, .8, .8, 0, 0, 0, 0, 0, .8, .8, .8, .8, .8, 0, 0, 0});
  // Smoothed: .27 .4 .48 .64 .8 .64 .48 .32 .16 0 .16 .32 .48 .64 .8 .64 .48 .32 .2 0; each peak
  // keeps the lines above 0.35 of its top of .8.
  EXPECT_EQ(FindRatioPeaks(75, bins, true, Text(bins.size())),
            (std::vector<Range>{{1, 8}, {11, 18}}));
  EXPECT_EQ(CountRatioPeaks(75, bins, true, Text(bins.size())), 2);
}

TEST(FindRatioPeaks, ARuleLineSeparatesTheLinesAroundIt) {
  const auto bins = Bins({0, .8, .8, .8, .8, 0, .8, .8, .8, .8, 0, 0});
  auto classes = Text(bins.size());
  EXPECT_EQ(CountRatioPeaks(75, bins, true, classes), 1);
  classes[5] = R;
  EXPECT_EQ(FindRatioPeaks(75, bins, true, classes), (std::vector<Range>{{0, 5}, {6, 12}}));
}

TEST(FindRatioPeaks, FindsNoPeakInAFaintOrShortProfile) {
  const auto faint = Bins({0, .04, .04, .04, .04, .04, 0, 0});
  EXPECT_EQ(CountRatioPeaks(75, faint, true, Text(faint.size())), 0);
  EXPECT_EQ(CountRatioPeaks(75, faint, false, Text(faint.size())), 1);
  const auto threeLines = Bins({.8, .8, .8});
  EXPECT_EQ(CountRatioPeaks(75, threeLines, true, Text(3)), 0);
}

TEST(FindRatioPeaks, LinesCrossingLittleOfTheCandidateCountAsEmpty) {
  // The longest line has 30 pixels; a line needs round(30 x 0.666666 x 0.5) = 10.
  std::vector<ProfileBin> bins = Bins(std::vector<double>(12, 0.0), 30);
  for (int line = 3; line < 9; ++line)
    bins[line] = {.shapeCount = 9, .darkCount = 9, .darkShare = 1};
  EXPECT_EQ(CountRatioPeaks(75, bins, true, Text(bins.size())), 0);
  for (int line = 3; line < 9; ++line) bins[line].shapeCount = bins[line].darkCount = 10;
  EXPECT_EQ(CountRatioPeaks(75, bins, true, Text(bins.size())), 1);
}

TEST(MeasurePitchRegularity, SumsUpWidthsAndGaps) {
  const std::vector<Range> peaks = {{0, 10}, {12, 23}, {25, 37}, {40, 60}};
  const PeakFigures f = MeasurePitchRegularity(75, peaks, Bins(std::vector<double>(60, 0.1)));
  EXPECT_EQ(f.peakCount, 4);
  EXPECT_EQ(f.peakInk, 53);  // One ink pixel on each line of the peaks.
  EXPECT_EQ(f.widthSum, 53);
  EXPECT_EQ(f.maximumWidth, 20);
  EXPECT_EQ(f.minimumWidth, 10);
  EXPECT_EQ(f.meanWidth, 13);      // 53 / 4 = 13.25.
  EXPECT_EQ(f.widthDeviation, 4);  // sqrt((9 + 4 + 1 + 49) / 4) = 3.97.
  EXPECT_EQ(f.similarCount, 3);    // Widths in [8, 14] around 11: 10, 11, 12.
  EXPECT_EQ(f.minimumGap, 2);
  EXPECT_EQ(f.meanGap, 2);  // (2 + 2 + 3) / 3.
}

TEST(MeasurePitchRegularity, WidensTheBandOfANarrowPeak) {
  // Around width 3 the band [2, 4] becomes [1, 5], then [4, 8], then [3, 7]: all three are like
  // it. Around 7 the band is [5, 9].
  const std::vector<Range> peaks = {{0, 3}, {5, 12}, {14, 21}};
  EXPECT_EQ(MeasurePitchRegularity(75, peaks, Bins(std::vector<double>(21, 0.1))).similarCount, 3);
}

TEST(MeasurePitchRegularity, OnePeakHasNoGapsAndClipsToTheProfile) {
  const PeakFigures f =
      MeasurePitchRegularity(75, std::vector<Range>{{-2, 14}}, Bins(std::vector<double>(10, 0.5)));
  EXPECT_EQ(f.widthSum, 10);
  EXPECT_EQ(f.peakInk, 50);
  EXPECT_EQ(f.widthDeviation, 0);
  EXPECT_EQ(f.minimumGap, 0);
  EXPECT_EQ(f.meanGap, 0);
}

}  // namespace
}  // namespace vesparol::zoning
