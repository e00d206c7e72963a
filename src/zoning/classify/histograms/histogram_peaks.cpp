// The peaks of a histogram are its narrow cores (peak_cores.cpp); the raw counts of each core's
// densest window then say how much of the image the peak holds. Neighbouring peaks that touch or
// overlap are thinned out (peak_merging.cpp), so that one broad hill does not count as several
// peaks, and the valid ones that remain are summed up: their windows' share, the bins they
// cover, what lies between them and in the tails beyond, and the main two.
//
// The colour-difference form works on 511 bins whose mass gathers tightly around the middle: it
// marks at half the heights, drops every dip, widens further, allows wider cores and windows and
// keeps its cut and floor where they are.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "zoning/classify/histograms/histogram_peak_records.h"
#include "zoning/classify/histograms/histogram_peaks.h"
#include "zoning/classify/histograms/peak_cores.h"
#include "zoning/classify/histograms/peak_form.h"

namespace vesparol::zoning {
namespace {

constexpr int kLeastPixelCount = 100;
constexpr double kLeastValidWindowShare = 0.025;
constexpr double kOccupiedBinShare = 0.004;
constexpr int kMainPeakCount = 2;
constexpr int kLeastPeaksToPickMain = 3;  // With fewer, every valid peak is a main one.

// The first of the heaviest windows of the given width inside the peak.
Range DensestWindow(std::span<const int> histogram, Range peak, int width) {
  if (peak.Length() <= width) return peak;
  std::int64_t sum = SumOfBins(histogram, peak.start, peak.start + width);
  std::int64_t best = sum;
  Range window{peak.start, peak.start + width};
  for (int entering = peak.start + width; entering < peak.end; ++entering) {
    sum += histogram[entering] - histogram[entering - width];
    if (sum > best) {
      best = sum;
      window = {entering + 1 - width, entering + 1};
    }
  }
  return window;
}

HistogramPeakRecord MakeRecord(std::span<const int> histogram, int pixelCount, Range peak,
                               bool strong, const PeakForm& form) {
  HistogramPeakRecord record;
  record.m_first = peak.start;
  record.m_last = peak.end - 1;
  record.m_width = peak.Length();
  record.m_count = SumOfBins(histogram, peak.start, peak.end);
  record.m_share = Share(record.m_count, pixelCount);
  const Range window = DensestWindow(histogram, peak, form.windowBins);
  record.m_windowStart = window.start;
  record.m_windowEnd = window.end - 1;
  record.m_windowShare = window == peak
                             ? record.m_share
                             : Share(SumOfBins(histogram, window.start, window.end), pixelCount);
  record.m_valid = record.m_windowShare >= kLeastValidWindowShare;
  record.m_strong = strong;
  return record;
}

std::vector<HistogramPeakRecord> BuildRecords(std::span<const int> histogram, int pixelCount,
                                              const PeakForm& form) {
  const std::vector<PeakCore> cores = FindPeakCores(histogram, form);
  std::vector<HistogramPeakRecord> records;
  records.reserve(cores.size());
  for (const PeakCore& core : cores) {
    records.push_back(MakeRecord(histogram, pixelCount, core.bins, core.strong, form));
  }
  return records;
}

// Bins that the valid windows cover, each once.
int CoveredWindowBins(std::span<const HistogramPeakRecord> peaks, int bins) {
  std::vector<bool> covered(bins);
  for (const HistogramPeakRecord& peak : peaks) {
    if (!peak.m_valid) continue;
    for (int bin = std::max(peak.m_windowStart, 0); bin <= std::min(peak.m_windowEnd, bins - 1);
         ++bin) {
      covered[bin] = true;
    }
  }
  return static_cast<int>(std::count(covered.begin(), covered.end(), true));
}

int OccupiedBins(std::span<const int> histogram, int pixelCount, const PeakForm& form) {
  const int least = RoundHalfAway(form.markScale * kOccupiedBinShare * pixelCount);
  return static_cast<int>(
      std::ranges::count_if(histogram, [&](int count) { return count >= least; }));
}

// The valid peaks with the most pixels, the first of equals.
double MainPeaksShare(std::span<const HistogramPeakRecord> peaks, double peakShare,
                      int validCount) {
  if (validCount < kLeastPeaksToPickMain) return peakShare;
  double share = 0;
  std::vector<bool> taken(peaks.size());
  for (int pick = 0; pick < kMainPeakCount; ++pick) {
    int best = kNone;
    for (int k = 0; k < std::ssize(peaks); ++k) {
      if (!peaks[k].m_valid || taken[k]) continue;
      if (best == kNone || peaks[k].m_count > peaks[best].m_count) best = k;
    }
    taken[best] = true;
    share += peaks[best].m_windowShare;
  }
  return share;
}

// Without a valid peak the span of windows stays inverted, from the last bin down to the first,
// and the tails and the share between the windows come out of that as they are.
HistogramPeakSummary Summarise(std::span<const int> histogram, int pixelCount,
                               std::span<const HistogramPeakRecord> peaks, const PeakForm& form) {
  const int bins = BinCount(histogram);
  HistogramPeakSummary summary;
  int lowestStart = bins - 1;
  int highestEnd = 0;
  for (const HistogramPeakRecord& peak : peaks) {
    if (!peak.m_valid) continue;
    summary.peakShare += peak.m_windowShare;
    ++summary.validPeakCount;
    lowestStart = std::min(lowestStart, peak.m_windowStart);
    highestEnd = std::max(highestEnd, peak.m_windowEnd);
  }
  summary.peakBinShare = static_cast<double>(CoveredWindowBins(peaks, bins)) / bins;
  const std::int64_t outside =
      SumOfBins(histogram, 0, lowestStart) + SumOfBins(histogram, highestEnd + 1, bins);
  summary.betweenShare = 1 - summary.peakShare - Share(outside, pixelCount);
  const double lowTail =
      Share(SumOfBins(histogram, 0, lowestStart - form.lowTailMargin), pixelCount);
  const double highTail =
      Share(SumOfBins(histogram, highestEnd + form.highTailMargin, bins), pixelCount);
  summary.largerTailShare = std::max(lowTail, highTail);
  summary.tailShare = lowTail + highTail;
  summary.occupiedBinShare = static_cast<double>(OccupiedBins(histogram, pixelCount, form)) / bins;
  summary.mainPeaksShare = MainPeaksShare(peaks, summary.peakShare, summary.validPeakCount);
  return summary;
}

std::optional<HistogramPeakRecords> Analyse(std::span<const int> histogram, int pixelCount,
                                            const PeakForm& form) {
  if (pixelCount < kLeastPixelCount || histogram.empty()) return std::nullopt;
  HistogramPeakRecords result;
  result.peaks = BuildRecords(histogram, pixelCount, form);
  MergeHistogramPeaks(result.peaks, BinCount(histogram));
  result.summary = Summarise(histogram, pixelCount, result.peaks, form);
  return result;
}

}  // namespace

std::optional<HistogramPeakRecords> FindHistogramPeakRecords(std::span<const int> histogram,
                                                             int pixelCount) {
  return Analyse(histogram, pixelCount, kGrayForm);
}

std::optional<HistogramPeakSummary> AnalyseHistogramPeaks(std::span<const int> histogram,
                                                          int pixelCount) {
  std::optional<HistogramPeakRecords> records = Analyse(histogram, pixelCount, kGrayForm);
  if (!records) return std::nullopt;
  return records->summary;
}

std::optional<HistogramPeakSummary> AnalyseGrayHistogramPeaks(std::span<const int> histogram,
                                                              int pixelCount) {
  std::optional<HistogramPeakRecords> records = Analyse(histogram, pixelCount, kDifferenceForm);
  if (!records) return std::nullopt;
  HistogramPeakSummary summary = records->summary;
  summary.mainPeaksShare = 0;
  summary.validPeakCount = 0;
  summary.peakCount = static_cast<int>(records->peaks.size());
  return summary;
}

}  // namespace vesparol::zoning
