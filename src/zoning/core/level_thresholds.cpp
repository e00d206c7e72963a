// Eight level thresholds of a page. Each starts at the lowest bin of a window centred on one of
// the inner boundaries of nine equal parts of the gray scale, so that the levels follow the
// valleys of the smoothed histogram but keep a least width. The content then bends them: a
// narrow band that holds little ink between two much denser ones carries no level of its own
// and is shared out to its neighbours by their densities, and the two darkest bands always
// become one. When the gray values crowd into few bins (a nearly blank or two-tone page), the
// threshold on the far side of the dominant band is pulled in next to the main peak, so that
// the paper's noise and the ink's halo fall into levels of their own.

#include "zoning/core/level_thresholds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "regiontoolkit/rounding.h"
#include "regiontoolkit/statistics.h"
#include "zoning/core/histograms.h"
#include "zoning/core/level_split.h"

namespace vesparol::zoning {
namespace {

constexpr int kByteValues = 256;
constexpr int kSmoothingHalfWidth = 4;

// A band is dissolved when it is this many times sparser than one neighbour and ...
constexpr double kSparseBandRatio = 25;
// ... at least this many times sparser than both.
constexpr double kThinnerThanBothRatio = 3;
constexpr double kLeastDensitySum = 1e-6;
constexpr double kInchesOfInkToKeepABand = 1.0;

// Bins at most this share of the mean bin count are nearly empty.
constexpr double kNearlyEmptyShare = 0.01;
// A histogram with half its bins empty, or nearly so, is compact when its longest occupied run
// holds the mode and most of the mass ...
constexpr int kMostlyEmptyDivisor = 2;
// ... and otherwise, with a quarter of them empty or a third nearly so (a real third: at least 86
// of 256 bins), when a narrow window around the mode holds nearly all of it.
constexpr int kPartlyEmptyDivisor = 4;
constexpr double kPartlyNearlyEmptyDivisor = 3.0;
// The window around the mode that must hold this share of the mass ...
constexpr double kPeakMassShare = 0.99;
// ... to call the histogram compact when it spans at most this share of the bins.
constexpr int kCompactBinsDivisor = 4;

struct Band {
  int width = 0;
  std::int64_t mass = 0;
  double density = 0;
};

std::int64_t MassOver(std::span<const int> histogram, int start, int end) {
  return std::accumulate(histogram.begin() + start, histogram.begin() + end, std::int64_t{0});
}

// The L + 1 bands cut by L thresholds; the last reaches to the end of the 256 bins.
std::vector<Band> MeasureBands(std::span<const int> histogram,
                               std::span<const std::uint8_t> thresholds) {
  const int levels = static_cast<int>(thresholds.size());
  std::vector<Band> bands(levels + 1);
  int start = 0;
  for (int k = 0; k <= levels; ++k) {
    const int end = k < levels ? thresholds[k] : kByteValues;
    Band& band = bands[k];
    band.width = end - start;
    band.mass = band.width > 0 ? MassOver(histogram, start, end) : 0;
    band.density = band.width > 0 ? static_cast<double>(band.mass) / band.width : 0.0;
    start = end;
  }
  return bands;
}

bool IsSparseBetween(const Band& band, const Band& darker, const Band& lighter, int minWidth,
                     int inchArea) {
  const double sparse = band.density;
  return band.width <= minWidth && band.mass < inchArea &&
         (kSparseBandRatio * sparse <= darker.density ||
          kSparseBandRatio * sparse <= lighter.density) &&
         kThinnerThanBothRatio * sparse <= darker.density &&
         kThinnerThanBothRatio * sparse <= lighter.density &&
         darker.density + lighter.density > kLeastDensitySum;
}

// A sparse band gives its width to its neighbours in proportion to their densities and is left
// empty. The band after a dissolved one is not looked at, and the bands are measured once.
void DissolveSparseBands(std::span<const int> histogram, std::span<std::uint8_t> thresholds,
                         int minWidth, int inchArea) {
  const int levels = static_cast<int>(thresholds.size());
  const std::vector<Band> bands = MeasureBands(histogram, thresholds);
  for (int k = 2; k <= levels - 1; ++k) {
    const Band& darker = bands[k - 1];
    const Band& lighter = bands[k + 1];
    if (!IsSparseBetween(bands[k], darker, lighter, minWidth, inchArea)) continue;
    const double densitySum = darker.density + lighter.density;
    thresholds[k - 1] = static_cast<std::uint8_t>(
        thresholds[k - 1] + RoundHalfAway(darker.density / densitySum * bands[k].width));
    thresholds[k] = thresholds[k - 1];
    ++k;
  }
}

// The longest run of occupied bins, the first of equal ones.
struct BinRun {
  int start = 0;
  int end = 0;
};
BinRun LongestOccupiedRun(std::span<const int> histogram) {
  const int bins = static_cast<int>(histogram.size());
  BinRun best;
  int start = 0;
  for (int bin = 0; bin <= bins; ++bin) {
    if (bin < bins && histogram[bin] > 0) continue;
    if (bin - start > best.end - best.start) best = {start, bin};
    start = bin + 1;
  }
  return best;
}

// Whether the bins nearest the mode, taken greedily by size, reach nearly all the mass within a
// quarter of the gray scale.
bool PeakWindowIsNarrow(std::span<const int> histogram, int mode, std::int64_t total) {
  const int bins = static_cast<int>(histogram.size());
  const std::int64_t wanted = RoundHalfAway(static_cast<double>(total) * kPeakMassShare);
  std::int64_t counted = histogram[mode];
  int lo = mode - 1;
  int hi = mode + 1;
  while (counted < wanted && (lo >= 0 || hi < bins)) {
    if (lo >= 0 && (hi >= bins || histogram[lo] >= histogram[hi])) {
      counted += histogram[lo--];
    } else {
      counted += histogram[hi++];
    }
  }
  return hi - lo <= bins / kCompactBinsDivisor;
}

// Whether the gray values crowd into few bins: half the bins empty or nearly so, with the mode
// inside the longest occupied run holding most of the mass, or else a narrow window around the
// mode holding nearly all of it.
bool IsCompact(std::span<const int> histogram, int mode, std::int64_t total) {
  const int bins = static_cast<int>(histogram.size());
  const int emptyBins = static_cast<int>(std::ranges::count(histogram, 0));
  int nearlyEmptyBins = 0;
  bool compact = emptyBins >= bins / kMostlyEmptyDivisor;
  if (!compact) {
    const int nearlyEmpty =
        RoundHalfAway(static_cast<double>(total) * kNearlyEmptyShare / kByteValues);
    nearlyEmptyBins = static_cast<int>(
        std::ranges::count_if(histogram, [&](int count) { return count <= nearlyEmpty; }));
    compact = nearlyEmptyBins >= bins / kMostlyEmptyDivisor;
  }
  if (compact) {
    const BinRun run = LongestOccupiedRun(histogram);
    if (mode < run.start || run.end < mode ||
        2 * MassOver(histogram, run.start, run.end) <= total) {
      compact = false;
    }
  }
  const bool partlyEmpty = emptyBins >= bins / kPartlyEmptyDivisor ||
                           nearlyEmptyBins >= bins / kPartlyNearlyEmptyDivisor;
  if (!compact && partlyEmpty && mode >= 0 && mode < bins) {
    compact = PeakWindowIsNarrow(histogram, mode, total);
  }
  return compact;
}

// The first of the bands with the largest share of the mass; 0 when all are empty.
int DominantBand(std::span<const Band> bands) {
  int dominant = 0;
  for (int k = 1; k < std::ssize(bands); ++k) {
    if (bands[k].mass > bands[dominant].mass) dominant = k;
  }
  return dominant;
}

// The geometric mean of the lowest and highest counts over [a, b], each at least 1.
int GeometricFloor(std::span<const int> histogram, int a, int b) {
  const auto [lowest, highest] =
      std::minmax_element(histogram.begin() + a, histogram.begin() + b + 1);
  const double low = std::max(*lowest, 1);
  const double high = std::max(*highest, 1);
  return RoundHalfAway(std::sqrt(low * high));
}

// The darkest band dominates: its threshold moves to where the histogram first falls below the
// floor above the mode.
void TightenDarkThreshold(std::span<const int> histogram, std::span<std::uint8_t> thresholds,
                          int mode) {
  const int a = std::max(mode, 0);
  const int b = std::min<int>(thresholds[0], kByteValues - 1);
  if (a >= b) return;
  const int floor = GeometricFloor(histogram, a, b);
  for (int bin = a; bin < b; ++bin) {
    if (histogram[bin] < floor) {
      thresholds[0] = static_cast<std::uint8_t>(bin);
      return;
    }
  }
}

// The lightest band dominates: the lightest threshold moves in below the paper's peak.
void TightenLightThreshold(std::span<const int> histogram, std::span<std::uint8_t> thresholds,
                           int mode) {
  std::uint8_t& lightest = thresholds.back();
  const int a = lightest;
  const int b = std::min(mode, kByteValues - 1);
  if (a >= b) return;
  lightest = RefineLevelSplit(a, b, histogram, GeometricFloor(histogram, a, b), lightest);
}

}  // namespace

void BuildLevelHistograms(ZoningState& state) {
  if (!state.IsGrayOrColour()) return;
  state.m_levelCount = kLevelCount;
  state.m_histogram = ByteHistogram(state.m_gray.Bytes());
  state.m_smoothedHistogram = MovingAverageRounded(state.m_histogram, kSmoothingHalfWidth);
  state.m_levelThresholds =
      FillLevelThresholds(state.m_smoothedHistogram, state.m_levelCount, state.m_resolution);
}

std::vector<std::uint8_t> FillLevelThresholds(std::span<const int> smoothed, int levelCount,
                                              Resolution dpi) {
  if (levelCount <= 0) return {};
  std::vector<std::uint8_t> thresholds(levelCount);
  const int bins = static_cast<int>(smoothed.size());
  if (bins < 1) return thresholds;

  const double step = static_cast<double>(bins) / (levelCount + 1);
  const int minWidth = static_cast<int>(static_cast<double>(bins) / (2 * levelCount) + 0.5);
  std::vector<int> windowStarts(levelCount);
  std::vector<int> windowEnds(levelCount);
  for (int k = 0; k < levelCount; ++k) {
    windowStarts[k] = std::clamp(RoundHalfAway((k + 0.5) * step), 0, bins - 1);
    windowEnds[k] = std::clamp(RoundHalfAway((k + 0.5) * step + step), 0, bins - 1);
  }
  for (int k = 0; k < levelCount; ++k) {
    int lowest = windowStarts[k];
    for (int bin = windowStarts[k] + 1; bin < windowEnds[k]; ++bin) {
      if (smoothed[bin] < smoothed[lowest]) lowest = bin;
    }
    thresholds[k] = static_cast<std::uint8_t>(lowest);
    if (k + 1 < levelCount && windowStarts[k + 1] - lowest < minWidth) {
      windowStarts[k + 1] = lowest + minWidth;
    }
  }
  ComputeLevelThresholds(smoothed, thresholds, minWidth, dpi);
  return thresholds;
}

void ComputeLevelThresholds(std::span<const int> smoothed, std::span<std::uint8_t> thresholds,
                            int minWidth, Resolution dpi) {
  const int levels = static_cast<int>(thresholds.size());
  if (levels < 2 || std::ssize(smoothed) != kByteValues) return;

  const int inchArea = std::max(1, RoundHalfAway(dpi.x * kInchesOfInkToKeepABand * dpi.y));
  DissolveSparseBands(smoothed, thresholds, minWidth, inchArea);
  thresholds[0] = thresholds[1];

  const std::int64_t total = MassOver(smoothed, 0, kByteValues);
  const int mode = HistogramStatistics(smoothed, total).mode;
  if (!IsCompact(smoothed, mode, total)) return;

  const int dominant = DominantBand(MeasureBands(smoothed, thresholds));
  if (dominant == 0) {
    TightenDarkThreshold(smoothed, thresholds, mode);
  } else if (dominant == levels) {
    TightenLightThreshold(smoothed, thresholds, mode);
  }
}

}  // namespace vesparol::zoning
