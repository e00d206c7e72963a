// The peaks of a region's histograms: how much of its pixels fall into a few narrow gray or
// colour-difference bands, as drawings, text and flat colour do, rather than spreading over many
// values, as photographs do.

#pragma once

#include <optional>
#include <span>

namespace vesparol::zoning {

// What the peak analysis of a histogram tells. Shares are of the pixel count.
struct HistogramPeakSummary {
  double peakShare = 0;         // In the densest windows of the valid peaks.
  double peakBinShare = 0;      // Bins those windows cover, of all bins.
  double betweenShare = 0;      // Between the lowest and the highest valid window.
  double largerTailShare = 0;   // The larger of the two tails beyond the valid windows.
  double tailShare = 0;         // Both tails.
  double occupiedBinShare = 0;  // Bins holding at least 0.4 % of the pixels, of all bins.
  double mainPeaksShare = 0;    // The two valid peaks with the most pixels.
  int validPeakCount = 0;
  int peakCount = 0;  // Every peak record found, valid or not; only the colour-difference form.
};

// Of a 256-bin gray histogram. Nothing for fewer than 100 pixels or no bins: callers then keep
// what they had.
std::optional<HistogramPeakSummary> AnalyseHistogramPeaks(std::span<const int> histogram,
                                                          int pixelCount);

// Of a 511-bin colour-difference histogram: wider windows, half the marks, wider tails.
std::optional<HistogramPeakSummary> AnalyseGrayHistogramPeaks(std::span<const int> histogram,
                                                              int pixelCount);

}  // namespace vesparol::zoning
