// Peaks of a projection profile. A text line shows as a hump of the ink share; a hump is grown
// from its top down to a fixed share of that top, so that a line keeps its whole thickness even
// when its ink is uneven. The share is smoothed first, with the radius that makes the humps of
// the profile most alike in width: too little leaves noise as humps of its own, too much melts
// neighbouring lines together.

#include "zoning/core/profile_peaks.h"

#include <algorithm>

#include "regiontoolkit/covered_bins.h"
#include "regiontoolkit/peak_runs.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/smoothing_radius.h"
#include "zoning/core/histograms.h"

namespace vesparol::zoning {
namespace {

// A profile whose ink lies in this range is text across the whole extent, gaps and all.
constexpr double kSpreadTextMinInk = 0.1;
constexpr double kSpreadTextMaxInk = 0.75;

// A sparse short profile is searched for peaks of this width, unsmoothed.
constexpr int kSparseMinWidth = 2;

constexpr double kPeakRadiusInches = 0.02;
constexpr double kShortProfileInches = 0.1;
constexpr double kShortProfileInkedInches = 0.05;
constexpr double kInkedBinShareOfFullest = 0.35;
constexpr double kStrictPeakFloor = 0.1;
constexpr double kLoosePeakFloor = 1e-6;

Range CoveredExtent(std::span<const ProfileBin> bins, int threshold) {
  const auto covered = [&](const ProfileBin& bin) { return bin.shapeCount > threshold; };
  const auto first = std::ranges::find_if(bins, covered);
  if (first == bins.end()) return {};
  const auto last = std::ranges::find_if(bins.rbegin(), bins.rend(), covered);
  return {static_cast<int>(first - bins.begin()), static_cast<int>(bins.rend() - last)};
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
  return FindPeakRuns(
      values, {.range = search.range, .minLevel = search.floor, .minWidth = search.minWidth});
}

Range FindProfileMainRun(std::span<const ProfileBin> bins, int unit) {
  if (bins.empty()) return {};
  const int threshold = CoveredBinThreshold(bins, unit);
  const Range longest = LongestCoveredRun(bins, threshold);
  const Range extent = CoveredExtent(bins, threshold);
  if (extent.start >= longest.start && extent.end <= longest.end) return longest;
  const double ink = Share(SumDarkCounts(bins), SumShapeCounts(bins));
  if (ink >= kSpreadTextMinInk && ink <= kSpreadTextMaxInk) return extent;
  return longest;
}

int ChooseSmoothingRadius(std::span<const double> values, int maxRadius) {
  return vesparol::ChooseSmoothingRadius(values, maxRadius, MovingAverage);
}

std::vector<Range> FindProfilePeaks(std::span<const ProfileBin> bins, bool strict, int unit) {
  int radius = std::max(1, RoundHalfAway(kPeakRadiusInches * unit));
  int minWidth = 2 * radius;
  if (IsSparseShortProfile(bins, unit)) {
    radius = 0;
    minWidth = kSparseMinWidth;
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
