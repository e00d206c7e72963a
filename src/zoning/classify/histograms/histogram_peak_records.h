// The peak records behind the histogram peak summaries, for the analyses that look at single
// peaks rather than at the summary alone.

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "zoning/classify/histograms/histogram_peaks.h"

namespace vesparol::zoning {

// One peak of a histogram and its densest window; bins are inclusive. An empty peak has
// m_last = m_first - 1.
struct HistogramPeakRecord {
  int m_first = 0;
  int m_last = -1;
  int m_width = 0;
  std::int64_t m_count = 0;  // Raw counts over the peak's bins.
  double m_share = 0;        // Of the pixel count.
  int m_windowStart = 0;
  int m_windowEnd = -1;
  double m_windowShare = 0;
  bool m_valid = false;   // The window holds enough of the pixels, and no neighbour absorbed it.
  bool m_strong = false;  // Its segment began at a bin of the high mark.
};

struct HistogramPeakRecords {
  std::vector<HistogramPeakRecord> peaks;  // In ascending bin order, merged.
  HistogramPeakSummary summary;
};

// The records and summary of AnalyseHistogramPeaks; nothing for fewer than 100 pixels or no bins.
std::optional<HistogramPeakRecords> FindHistogramPeakRecords(std::span<const int> histogram,
                                                             int pixelCount);

// Thins out valid peaks that touch or overlap their neighbours, in place. The joining spans grow
// by half for 511 bins, the colour-difference histograms.
void MergeHistogramPeaks(std::span<HistogramPeakRecord> peaks, int binCount);

}  // namespace vesparol::zoning
