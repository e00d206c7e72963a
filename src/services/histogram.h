// The gray-level statistics by which the paths judge pages, photos, film and lids.

#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "services/point_operations.h"
#include "services/rgb_image.h"
#include "services/running_stats.h"

namespace vesparol {

// One mode of a histogram, in bins.
struct PeakRange {
  int start = 0;
  int peak = 0;
  int end = 0;
  double percent = 0;  // Its share of the histogram's count.
};

// Every statistic of an empty histogram is 0, except the threshold.
class Histogram {
 public:
  static constexpr int kBinCount = 256;

  void Add(std::uint8_t level, int count = 1);
  void AddImage(const RgbImage& image);  // The luma of each pixel.
  void AddImage(std::span<const std::uint8_t> graySamples);
  void AddRect(const RgbImage& image, PixelRect rect);  // Clipped to the image.

  std::span<const double, kBinCount> Bins() const { return m_bins; }
  const RunningStats& Stats() const { return m_stats; }
  double Total() const { return m_stats.Count(); }
  int PercentInRange(LevelRange range) const;

  // The first bin at which the cumulative count exceeds `percent` of the total.
  int Percentile(int percent) const;
  int Median() const { return Percentile(50); }

  double Mean(LevelRange range = {}) const;
  double StdDev(LevelRange range = {}) const;
  double Entropy() const;  // In nats.
  double PearsonSkew() const;

  // The minimum-error threshold, always within 15 to 240.
  int KittlerThreshold() const;

  // In bin order. A peak counts only once a rise follows it, or when it sits in the last bin.
  std::vector<PeakRange> FindPeaks() const;

 private:
  RunningStats StatsOf(LevelRange range) const;

  std::array<double, kBinCount> m_bins{};
  RunningStats m_stats;
};

// The count, mean and deviation that a histogram filled by AddRect would give, from sums alone.
RunningStats LumaStatsOfRect(const RgbImage& image, PixelRect rect);

// A centred moving average whose window shrinks at both ends. `halfWidth` must not be negative.
std::vector<double> SmoothBins(std::span<const double> bins, int halfWidth);

}  // namespace vesparol
