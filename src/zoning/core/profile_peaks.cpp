// Peaks of a projection profile. A text line shows as a hump of the ink share; a hump is grown
// from its top down to a fixed share of that top, so that a line keeps its whole thickness even
// when its ink is uneven. The share is smoothed first, with the radius that makes the humps of
// the profile most alike in width: too little leaves noise as humps of its own, too much melts
// neighbouring lines together.

#include "zoning/core/profile_peaks.h"

#include <algorithm>
#include <cstdint>

#include "regiontoolkit/rounding.h"
#include "zoning/core/histograms.h"

namespace vesparol::zoning {
namespace {

// A peak grows while the values stay at this share of its top.
constexpr double kPeakCutShare = 0.35;
// A fall smaller than this does not end the descent after a peak.
constexpr double kDescentTolerance = 1e-6;

// Bins that cross fewer region pixels than this share of an inch, or of the fullest bin, do not
// count as covered.
constexpr double kCoveredBinInches = 0.1;
constexpr double kCoveredBinShareOfFullest = 0.1;
// A profile whose ink lies in this range is text across the whole extent, gaps and all.
constexpr double kSpreadTextMinInk = 0.1;
constexpr double kSpreadTextMaxInk = 0.75;

// The radius trials look for peaks of this share, whatever the caller's floor.
constexpr double kTrialPeakFloor = 0.1;
constexpr int kTrialMinWidth = 2;
// Peaks are regular when the narrowest is at least this share of the widest.
constexpr double kRegularWidthShare = 0.6;
// A radius of a sixth of the widest peak is tried when no trial up to the maximum was regular.
constexpr int kFallbackWidthDivisor = 6;

constexpr double kPeakRadiusInches = 0.02;
constexpr double kShortProfileInches = 0.1;
constexpr double kShortProfileInkedInches = 0.05;
constexpr double kInkedBinShareOfFullest = 0.35;
constexpr double kStrictPeakFloor = 0.1;
constexpr double kLoosePeakFloor = 1e-6;

// Plateaus count as maxima; a position at the edge of the range has no neighbour there.
bool IsLocalMaximum(std::span<const double> values, int i, int lo, int hi) {
  const bool leftLower = i - 1 < lo || values[i - 1] <= values[i];
  const bool rightLower = i + 1 >= hi || values[i + 1] <= values[i];
  return leftLower && rightLower;
}

struct PeakTop {
  double top = 0;
  double cut = 0;

  explicit PeakTop(double value) : top(value), cut(kPeakCutShare * value) {}
  // The cut rises with the top, so a growing peak stops at a lower neighbour's valley.
  void Take(double value) {
    if (value > top) *this = PeakTop(value);
  }
};

std::int64_t SumShapePixels(std::span<const ProfileBin> bins) {
  std::int64_t sum = 0;
  for (const ProfileBin& bin : bins) sum += bin.shapeCount;
  return sum;
}

std::int64_t SumDarkPixels(std::span<const ProfileBin> bins) {
  std::int64_t sum = 0;
  for (const ProfileBin& bin : bins) sum += bin.darkCount;
  return sum;
}

int CoveredBinThreshold(std::span<const ProfileBin> bins, int unit) {
  int fullest = 0;
  for (const ProfileBin& bin : bins) fullest = std::max(fullest, bin.shapeCount);
  const int threshold = std::max(1, RoundHalfAway(kCoveredBinInches * unit));
  return std::min(threshold, RoundHalfAway(kCoveredBinShareOfFullest * fullest));
}

// The first of the longest runs of bins above the threshold.
Range LongestCoveredRun(std::span<const ProfileBin> bins, int threshold) {
  Range longest;
  const int n = static_cast<int>(bins.size());
  for (int i = 0; i < n;) {
    if (bins[i].shapeCount <= threshold) {
      ++i;
      continue;
    }
    const int start = i;
    while (i < n && bins[i].shapeCount > threshold) ++i;
    if (i - start > longest.Length()) longest = {start, i};
  }
  return longest;
}

Range CoveredExtent(std::span<const ProfileBin> bins, int threshold) {
  const auto covered = [&](const ProfileBin& bin) { return bin.shapeCount > threshold; };
  const auto first = std::ranges::find_if(bins, covered);
  if (first == bins.end()) return {};
  const auto last = std::ranges::find_if(bins.rbegin(), bins.rend(), covered);
  return {static_cast<int>(first - bins.begin()), static_cast<int>(bins.rend() - last)};
}

struct Trial {
  int count = 0;
  int widest = 0;
  int narrowest = 0;

  bool IsRegular() const { return RoundHalfAway(kRegularWidthShare * widest) <= narrowest; }
};

Trial TryRadius(std::span<const double> values, int radius) {
  const std::vector<double> smoothed = MovingAverage(values, radius);
  const int n = static_cast<int>(values.size());
  const std::vector<Range> peaks =
      ScanPeakRegions(smoothed, {.range = {0, n},
                                 .minWidth = std::max(kTrialMinWidth, 2 * radius),
                                 .floor = kTrialPeakFloor});
  Trial trial{.count = static_cast<int>(peaks.size()), .widest = 0, .narrowest = n};
  for (const Range& peak : peaks) {
    trial.widest = std::max(trial.widest, peak.Length());
    trial.narrowest = std::min(trial.narrowest, peak.Length());
  }
  return trial;
}

// Too few inked bins in a short profile leave no room for a smoothed peak of the usual width.
bool IsSparseShortProfile(std::span<const ProfileBin> bins, int unit) {
  const int shortLength = std::max(1, RoundHalfAway(kShortProfileInches * unit));
  if (std::ssize(bins) > shortLength) return false;
  int mostInk = 0;
  for (const ProfileBin& bin : bins) mostInk = std::max(mostInk, bin.darkCount);
  const int inked = std::max(1, RoundHalfAway(kInkedBinShareOfFullest * mostInk));
  const auto inkedBins =
      std::ranges::count_if(bins, [&](const ProfileBin& bin) { return bin.darkCount >= inked; });
  return inkedBins < RoundHalfAway(kShortProfileInkedInches * unit);
}

}  // namespace

std::vector<Range> ScanPeakRegions(std::span<const double> values, const PeakSearch& search) {
  const int lo = std::max(search.range.start, 0);
  const int hi = std::min(search.range.end, static_cast<int>(values.size()));
  std::vector<Range> peaks;
  if (lo >= hi) return peaks;
  std::vector<std::uint8_t> claimed(values.size(), 0);
  int i = lo;
  while (i < hi) {
    if (!IsLocalMaximum(values, i, lo, hi) || values[i] < search.floor) {
      ++i;
      continue;
    }
    // The top itself stays unclaimed, which lets a neighbour's growth end on it.
    PeakTop top(values[i]);
    Range peak{i, i + 1};
    for (int j = peak.start - 1; j >= lo && !claimed[j] && values[j] >= top.cut; --j) {
      peak.start = j;
      claimed[j] = 1;
      top.Take(values[j]);
    }
    ++i;
    for (bool grows = true; grows; ++i) {
      grows = i < hi && values[i] >= top.cut && !claimed[i];
      if (!grows) continue;
      peak.end = i + 1;
      claimed[i] = 1;
      top.Take(values[i]);
    }
    while (lo < i && i < hi && values[i - 1] + kDescentTolerance >= values[i]) ++i;
    if (peak.Length() >= search.minWidth) peaks.push_back(peak);
  }
  return peaks;
}

Range FindProfileMainRun(std::span<const ProfileBin> bins, int unit) {
  if (bins.empty()) return {};
  const int threshold = CoveredBinThreshold(bins, unit);
  const Range longest = LongestCoveredRun(bins, threshold);
  const Range extent = CoveredExtent(bins, threshold);
  if (extent.start >= longest.start && extent.end <= longest.end) return longest;
  const double ink = Share(SumDarkPixels(bins), SumShapePixels(bins));
  if (ink >= kSpreadTextMinInk && ink <= kSpreadTextMaxInk) return extent;
  return longest;
}

int ChooseSmoothingRadius(std::span<const double> values, int maxRadius) {
  if (values.empty() || maxRadius < 1) return maxRadius;
  int bestCount = 0;
  int bestRadius = maxRadius;
  int lastWidest = 0;
  bool lastAccepted = false;
  for (int radius = 0; radius <= maxRadius; ++radius) {
    const Trial trial = TryRadius(values, radius);
    lastAccepted = trial.count >= bestCount && trial.IsRegular();
    if (lastAccepted) {
      bestCount = trial.count;
      bestRadius = radius;
    } else if (radius == maxRadius) {
      bestCount = trial.count;
    }
    lastWidest = trial.widest;
  }
  const int fallback = lastWidest / kFallbackWidthDivisor;
  if (bestRadius >= fallback || lastAccepted || bestCount < 2) return bestRadius;
  return TryRadius(values, fallback).IsRegular() ? fallback : bestRadius;
}

std::vector<Range> FindProfilePeaks(std::span<const ProfileBin> bins, bool strict, int unit) {
  int radius = std::max(1, RoundHalfAway(kPeakRadiusInches * unit));
  int minWidth = 2 * radius;
  if (IsSparseShortProfile(bins, unit)) {
    radius = 0;
    minWidth = kTrialMinWidth;
  }
  const double floor = strict ? kStrictPeakFloor : kLoosePeakFloor;
  const bool anyPeak =
      std::ranges::any_of(bins, [&](const ProfileBin& bin) { return bin.darkShare >= floor; });
  if (!anyPeak || std::ssize(bins) < minWidth) return {};

  std::vector<double> shares(bins.size());
  std::ranges::transform(bins, shares.begin(), &ProfileBin::darkShare);
  radius = ChooseSmoothingRadius(shares, radius);
  const std::vector<double> smoothed = MovingAverage(shares, radius);
  return ScanPeakRegions(
      smoothed, {.range = FindProfileMainRun(bins, unit), .minWidth = minWidth, .floor = floor});
}

int CountProfilePeaks(std::span<const ProfileBin> bins, bool strict, int unit) {
  return static_cast<int>(FindProfilePeaks(bins, strict, unit).size());
}

}  // namespace vesparol::zoning
