// In a gray region the three planes agree, so the differences between them gather in a narrow band,
// near zero or wherever a slight cast puts it. Colour shows as planes of unlike brightness, as
// widely scattered differences, as many pixels outside the band, or as one compact hill of them,
// which is what a small patch of a single colour leaves.

#include "imagelib/core/region_colour.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <span>
#include <vector>

#include "imagelib/core/areas.h"
#include "imagelib/core/containment.h"
#include "imagelib/core/histogram_peak.h"
#include "regiontoolkit/statistics.h"

namespace vesparol::imagelib {
namespace {

// In levels.
constexpr int kGrayMaxPlaneMeanSpread = 30;
constexpr int kGrayMaxDifferenceDeviation = 45;
constexpr int kColourMinDifferenceMeanSpread = 42;
constexpr int kBandHalfWidth = 40;
constexpr int kWidePeakLevels = 40;

// Of the differences of all three pairs of planes.
constexpr double kColourMinOutsideShare = 0.4;

// The farther outside the band, the less it takes.
struct OutlierRule {
  int extraLevels;
  double squareInches;
};
constexpr std::array<OutlierRule, 3> kOutlierRules{{{0, 0.5}, {10, 0.25}, {20, 0.125}}};

// Of the region's pixels.
constexpr double kTailMinShare = 0.05;
constexpr double kAllTailsMinShareWithWidePeak = 0.1;
constexpr double kAllTailsMinShare = 0.15000000000000002;

// Of the tail.
constexpr double kPeakMinShare = 0.4;

constexpr int kZeroDifferenceBin = kLevelCount - 1;
constexpr int kDifferenceBinCount = 2 * kLevelCount - 1;

// Red less green, green less blue and blue less red.
using DifferenceCounts = std::array<int, kDifferenceBinCount>;
using Differences = std::array<DifferenceCounts, 3>;

Differences BuildPlaneDifferenceHistograms(const RunShape& shape, const VardenmorContext& context) {
  Differences differences{};
  ForEachPixel(shape, context.m_gray.Bounds(), [&](int x, int y) {
    const int red = context.m_planes[0].At(x, y);
    const int green = context.m_planes[1].At(x, y);
    const int blue = context.m_planes[2].At(x, y);
    ++differences[0][red - green + kZeroDifferenceBin];
    ++differences[1][green - blue + kZeroDifferenceBin];
    ++differences[2][blue - red + kZeroDifferenceBin];
  });
  return differences;
}

// The extremes among three histograms, in bins.
struct Extremes {
  int lowestMean = 0;
  int highestMean = 0;
  int widestDeviation = 0;

  int MeanSpread() const { return highestMean - lowestMean; }
};

template <typename ThreeHistograms>
Extremes ExtremesOf(const ThreeHistograms& histograms, std::int64_t area) {
  const HistogramSummary first = HistogramStatistics(histograms[0], area);
  const HistogramSummary second = HistogramStatistics(histograms[1], area);
  const HistogramSummary third = HistogramStatistics(histograms[2], area);
  return {std::min({first.mean, second.mean, third.mean}),
          std::max({first.mean, second.mean, third.mean}),
          std::max({first.deviation, second.deviation, third.deviation})};
}

Range Widened(Range bins, int by) {
  return {std::clamp(bins.start - by, 0, kDifferenceBinCount),
          std::clamp(bins.end + by, 0, kDifferenceBinCount)};
}

// The differences that are near all three means.
Range CentralBand(const Extremes& extremes) {
  return Widened({extremes.highestMean, extremes.lowestMean + 1}, kBandHalfWidth);
}

std::int64_t Sum(std::span<const int> counts) {
  return std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
}

std::int64_t CountInside(const Differences& differences, Range band) {
  std::int64_t count = 0;
  for (const std::span<const int> counts : differences) {
    count += Sum(counts.subspan(band.start, band.Length()));
  }
  return count;
}

bool HasManyOutliers(const Differences& differences, Range band, int dpi) {
  const std::int64_t total = CountInside(differences, {0, kDifferenceBinCount});
  const std::int64_t inside = CountInside(differences, band);
  if (inside > 0 && Share(total - inside, total) >= kColourMinOutsideShare) return true;
  return std::ranges::any_of(kOutlierRules, [&](const OutlierRule& rule) {
    const std::int64_t outside = total - CountInside(differences, Widened(band, rule.extraLevels));
    return ToSquareInches(outside, dpi) >= rule.squareInches;
  });
}

// What one histogram holds on one side of the band.
struct Tail {
  std::span<const int> counts;
  bool isAboveBand = false;
  double share = 0;  // Of the region's pixels.
};

std::vector<Tail> CutTails(const Differences& differences, Range band, std::int64_t area) {
  std::vector<Tail> tails;
  for (const std::span<const int> counts : differences) {
    const std::span above = counts.subspan(band.end);
    const std::span below = counts.first(band.start);
    tails.push_back({above, true, Share(Sum(above), area)});
    tails.push_back({below, false, Share(Sum(below), area)});
  }
  return tails;
}

// A peak that touches the band is only the band's own flank.
bool IsSeparateHill(const HistogramPeak& peak, const Tail& tail) {
  const bool isClearOfBand =
      tail.isAboveBand ? peak.bins.start > 0 : peak.bins.end < std::ssize(tail.counts);
  return isClearOfBand && peak.share >= kPeakMinShare;
}

// The first tail with a telling peak decides.
bool TailsShowColour(std::span<const Tail> tails, bool isNonText) {
  double totalShare = 0;
  for (const Tail& tail : tails) totalShare += tail.share;

  for (const Tail& tail : tails) {
    if (tail.share < kTailMinShare) continue;
    const std::vector<double> counts(tail.counts.begin(), tail.counts.end());
    const HistogramPeak peak = FindHistogramPeak(counts, 0);
    if (IsSeparateHill(peak, tail)) return true;
    if (isNonText && peak.bins.Length() >= kWidePeakLevels) {
      return totalShare >= kAllTailsMinShareWithWidePeak;
    }
  }
  return totalShare >= kAllTailsMinShare;
}

bool PixelsShowColour(const VardenmorRegion& region, const VardenmorContext& context) {
  const Extremes planes = ExtremesOf(region.PlaneHistograms(), region.m_area);
  if (planes.MeanSpread() > kGrayMaxPlaneMeanSpread) return true;

  const Differences differences = BuildPlaneDifferenceHistograms(region.m_runs, context);
  const Extremes extremes = ExtremesOf(differences, region.m_area);
  if (extremes.widestDeviation > kGrayMaxDifferenceDeviation) return true;
  if (extremes.MeanSpread() >= kColourMinDifferenceMeanSpread) return true;

  const Range band = CentralBand(extremes);
  return HasManyOutliers(differences, band, context.m_dpi) ||
         TailsShowColour(CutTails(differences, band, region.m_area), region.m_nonText);
}

// The box is a copy, so that thousands can be searched without touching their records.
struct ColourOutline {
  Box box;
  const OutlinePolygon* outline;
};

std::vector<ColourOutline> ListColourOutlines(const VardenmorContext& context) {
  std::vector<ColourOutline> outlines;
  for (const VardenmorRegion& region : context.m_regions) {
    if (region.m_isColour) outlines.push_back({region.m_box, &region.m_outline});
  }
  return outlines;
}

bool HoldsAny(const VardenmorRegion& region, std::span<const ColourOutline> others) {
  return std::ranges::any_of(others, [&](const ColourOutline& other) {
    return BoxInsideBox(other.box, region.m_box) && PolygonInside(*other.outline, region.m_outline);
  });
}

bool TurnsOutColour(const VardenmorRegion& region, std::span<const ColourOutline> colourOutlines,
                    const VardenmorContext& context) {
  const bool hasPlanes = context.IsColour() && !region.PlaneHistograms().empty();
  if (region.m_isColour || !hasPlanes) return false;
  return PixelsShowColour(region, context) || HoldsAny(region, colourOutlines);
}

}  // namespace

void ClassifyRegionColour(VardenmorContext& context, int index) {
  if (index < 0 || index >= std::ssize(context.m_regions)) return;
  VardenmorRegion& region = context.m_regions[index];
  if (TurnsOutColour(region, ListColourOutlines(context), context)) region.m_isColour = true;
}

void ClassifyRegionColours(VardenmorContext& context) {
  std::vector<ColourOutline> colourOutlines = ListColourOutlines(context);
  for (VardenmorRegion& region : context.m_regions) {
    if (!TurnsOutColour(region, colourOutlines, context)) continue;
    region.m_isColour = true;
    colourOutlines.push_back({region.m_box, &region.m_outline});
  }
}

}  // namespace vesparol::imagelib
