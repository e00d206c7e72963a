// The signal is the dark share of each line. It is smoothed as far as its peaks allow, and the
// peaks are then sought only where the shape is broad: a line that merely clips a corner has so few
// pixels that its share means nothing.

#include "imagelib/legacy/profiles/profile_peaks.h"

#include <algorithm>

#include "imagelib/legacy/profiles/peak_level.h"
#include "regiontoolkit/covered_bins.h"
#include "regiontoolkit/smoothing_radius.h"
#include "regiontoolkit/statistics.h"

namespace vesparol::imagelib {
namespace {

constexpr int kMaxBaseRadiusLines = 1;
constexpr double kTopLevelShareOfHighestPeak = 0.5;

struct PeakStyle {
  double baseRadiusInches;
  bool capsRadius;  // At the least width of a run.
  double maxLevel;
  bool runsMayOverlap;
};

constexpr PeakStyle kTextLines{.baseRadiusInches = 0.015,
                               .capsRadius = false,
                               .maxLevel = kClearPeakShare,
                               .runsMayOverlap = true};
constexpr PeakStyle kTableCells{
    .baseRadiusInches = 0.03, .capsRadius = true, .maxLevel = 0.0875, .runsMayOverlap = false};

// The first of the longest stretches where the shape is broad.
Range FindProfileMainRun(std::span<const ProfileBin> profile, Resolution dpi) {
  return LongestCoveredRun(profile, CoveredBinThreshold(profile, dpi.Mean()));
}

bool IsClearlyDark(const ProfileBin& bin) { return bin.darkShare >= kClearPeakShare; }

std::vector<double> DarkShares(std::span<const ProfileBin> profile) {
  std::vector<double> shares(profile.size());
  std::ranges::transform(profile, shares.begin(), &ProfileBin::darkShare);
  return shares;
}

// The level that the signal itself suggests, which lets in the faint lines of a faint text.
double DeriveLevel(std::span<const double> signal, int minWidth, Resolution dpi) {
  const double topLevel = kTopLevelShareOfHighestPeak * std::ranges::max(signal);
  return ScanPeakThresholds(signal, minWidth, topLevel, dpi).value_or(topLevel);
}

std::vector<Range> FindProfilePeaks(std::span<const ProfileBin> profile, Resolution dpi,
                                    const PeakStyle& style) {
  const int baseRadius = std::min(dpi.Pixels(style.baseRadiusInches), kMaxBaseRadiusLines);
  const int minWidth = 2 * baseRadius;
  if (std::ssize(profile) < minWidth || std::ranges::none_of(profile, IsClearlyDark)) return {};

  const std::vector<double> shares = DarkShares(profile);
  int radius = ChooseSmoothingRadius(shares, baseRadius, SmoothProfile);
  if (style.capsRadius) radius = std::min(radius, minWidth);
  const std::vector<double> signal = SmoothProfile(shares, radius);

  return FindPeakRuns(signal,
                      {.range = FindProfileMainRun(profile, dpi),
                       .minLevel = std::min(DeriveLevel(signal, minWidth, dpi), style.maxLevel),
                       .minWidth = minWidth,
                       .runsMayOverlap = style.runsMayOverlap});
}

}  // namespace

PeakRuns CountProfilePeaks(std::span<const ProfileBin> profile, Resolution dpi) {
  return SummarisePeakRuns(FindProfilePeaks(profile, dpi, kTextLines));
}

std::vector<std::uint8_t> MarkProfilePeaks(std::span<const ProfileBin> profile, Resolution dpi) {
  std::vector<std::uint8_t> mask(profile.size());
  for (const Range& run : FindProfilePeaks(profile, dpi, kTableCells)) {
    std::fill(mask.begin() + run.start, mask.begin() + run.end, 1);
  }
  return mask;
}

}  // namespace vesparol::imagelib
