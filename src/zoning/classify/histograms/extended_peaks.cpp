// One or two peaks that hold less than 0.8 of the pixels can still dominate a histogram when they
// are narrow and the rest is spread thin: the pixel density per bin inside them against that
// outside them says how much. A contrast of 25 or more earns a bonus in proportion, and the
// peaks' share with the bonus is counted against a ladder of thresholds, steeper for two peaks.

#include "zoning/classify/histograms/extended_peaks.h"

#include <array>
#include <vector>

#include "zoning/classify/histograms/histogram_peak_records.h"

namespace vesparol::zoning {
namespace {

constexpr double kDominantShare = 0.8;  // Above it the peaks speak for themselves.
constexpr double kLeastOutsideDensity = 1e-6;
constexpr double kLeastBonusContrast = 25;
constexpr double kBonusPerContrast = 0.025;  // For each 25 of contrast.
constexpr std::array<double, 4> kOnePeakLadder{0.8, 0.825, 0.875, 0.95};
constexpr std::array<double, 4> kTwoPeakLadder{0.8, 0.85, 0.9, 0.975};

// The widths of the valid peaks, when there are one or two.
std::vector<int> MeasuredPeakWidths(const std::vector<HistogramPeakRecord>& peaks) {
  std::vector<int> widths;
  for (const HistogramPeakRecord& peak : peaks) {
    if (peak.m_valid) widths.push_back(peak.m_width);
  }
  if (widths.size() > 2) widths.clear();
  return widths;
}

double PeakContrast(double share, int peakBins, int binCount, int pixelCount) {
  const double inside = peakBins < 1 ? share : share / peakBins;
  const double outside = binCount - peakBins <= 0 ? 1 - share : (1 - share) / (binCount - peakBins);
  return outside > kLeastOutsideDensity ? inside / outside : pixelCount;
}

int DominanceCount(const HistogramPeakRecords& records, int binCount, int pixelCount) {
  const double share = records.summary.mainPeaksShare;
  const std::vector<int> widths = MeasuredPeakWidths(records.peaks);
  if (widths.empty() || share >= kDominantShare) return 0;
  int peakBins = 0;
  for (const int width : widths) peakBins += width;
  const double contrast = PeakContrast(share, peakBins, binCount, pixelCount);
  const double bonus =
      contrast >= kLeastBonusContrast ? contrast / kLeastBonusContrast * kBonusPerContrast : 0;
  const std::array<double, 4>& ladder = widths.size() == 1 ? kOnePeakLadder : kTwoPeakLadder;
  int count = 0;
  for (const double threshold : ladder) count += share + bonus >= threshold ? 1 : 0;
  return count;
}

}  // namespace

std::optional<ExtendedPeakSummary> AnalyseHistogramPeaksExtended(std::span<const int> histogram,
                                                                 int pixelCount) {
  const std::optional<HistogramPeakRecords> records =
      FindHistogramPeakRecords(histogram, pixelCount);
  if (!records) return std::nullopt;
  const int binCount = static_cast<int>(histogram.size());
  return ExtendedPeakSummary{records->summary, DominanceCount(*records, binCount, pixelCount)};
}

}  // namespace vesparol::zoning
