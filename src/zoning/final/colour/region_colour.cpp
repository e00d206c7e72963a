// Every region's colour verdict. A gray pixel has equal channels, so the differences red less
// green, green less blue and blue less red of a gray region gather in one narrow window around
// their middle; colour spreads or shifts them. Regions without a verdict are judged from those
// differences and their channel means. A region judged gray is then searched for colour that its
// overall figures hide: in a grid of cells, in tails of the differences that stand apart from the
// common window, in the mass outside that window, off the region's own gray level, and in
// clusters off its dominant colour. Then the regions are compared: a gray region whose
// differences stand far from those of the other gray regions is coloured against them, and a
// gray region that wholly holds a coloured one is coloured too. A verdict fixed when the region
// was made is never tested.

#include "zoning/final/colour/region_colour.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/statistics.h"
#include "zoning/classify/histograms/colour_difference.h"
#include "zoning/core/histograms.h"
#include "zoning/core/polygon_predicates.h"
#include "zoning/core/region_box_index.h"
#include "zoning/final/colour/cell_colour.h"
#include "zoning/final/colour/colour_deviation.h"
#include "zoning/final/colour/colour_rules.h"

namespace vesparol::zoning {
namespace {

// Verdicts by the colour rules, which a gray one may still leave; a fixed one is never tested.
// Regions not yet judged hold 0.
constexpr int kRuledVerdict = 1;
constexpr int kFixedVerdict = 2;

// Regions large enough for the tail tests: a sixteenth of a square unit over this.
constexpr double kSixteenthSquareInch = 0.0625;
constexpr double kTailAreaScale = 0.05;

// The common window of the three differences, below the largest mean and above the smallest.
constexpr int kWindowBelowMean = 30;
constexpr int kWindowAboveMean = 31;

// Tails beyond the common window.
constexpr double kLeastTailShare = 0.05;    // Of the region.
constexpr double kSeparatePeakShare = 0.4;  // Of the tail.
constexpr int kWideTailPeakBins = 40;
constexpr double kLeastWideTailSum = 0.1;  // Of the six tails; below it a wide tail is noise.

// The widened window.
constexpr int kWindowWidening = 10;
constexpr double kColourOutsideShare = 0.4;    // Above it.
constexpr double kClustersOutsideShare = 0.1;  // Above it.

// A gray region apart from the others, in any difference mean.
constexpr int kOddOneOutGap = 20;

// Differences of a region that was not measured here.
constexpr std::array<int, 3> kUnmeasured{255, 255, 255};

struct SizeLimits {
  std::int64_t tailArea = 1;      // For the tail tests and the deviation-area test.
  std::int64_t outsideCount = 1;  // Difference mass outside the window that asks for clusters.
};

SizeLimits ComputeLimits(const ZoningState& state) {
  const int unit = state.Unit();
  const Resolution dpi = state.m_resolution;
  return {
      .tailArea = std::max(RoundHalfAway((unit * kSixteenthSquareInch * unit) / kTailAreaScale), 1),
      .outsideCount = std::max(RoundHalfAway(dpi.x * kSixteenthSquareInch * dpi.y), 1)};
}

// The difference histograms of the region last asked for.
class DifferenceCache {
 public:
  const ColourDifferenceHistograms& For(const ZoningState& state, int regionIndex) {
    if (m_holder != regionIndex) {
      m_histograms = {};
      SumRegionColour(state, state.m_regions[regionIndex], m_histograms);
      m_holder = regionIndex;
    }
    return m_histograms;
  }

  // The region's runs have been built anew.
  void Forget() { m_holder = kNone; }

 private:
  int m_holder = kNone;
  ColourDifferenceHistograms m_histograms{};
};

std::int64_t Mass(std::span<const int> histogram, int from, int to) {
  std::int64_t mass = 0;
  for (int bin = std::max(from, 0); bin < std::min<int>(to, std::ssize(histogram)); ++bin)
    mass += histogram[bin];
  return mass;
}

[[nodiscard]] ZoningStatus ApplyFirstRule(ZoningState& state, int i, DifferenceCache& cache,
                                          std::vector<std::array<int, 3>>& means) {
  RegionRecord& region = state.m_regions[i];
  if (!region.HasHistograms()) {
    state.m_status = region.BuildRunsAndHistograms(state.Planes());
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
  }
  const ColourSpread spread = MeasureColourSpread(RegionChannelHistograms(region), region.m_area,
                                                  cache.For(state, i), region.m_area);
  means[i] = spread.differenceMeans;
  if (MeetsColourRules(spread)) region.m_colour = true;
  region.m_colourCode = kRuledVerdict;
  return ZS_OK;
}

// [lo, hi): the differences that all three histograms share around their means.
Range CommonWindow(const ColourDifferenceHistograms& differences, std::int64_t area) {
  std::array<int, 3> means{};
  for (int k = 0; k < 3; ++k) means[k] = HistogramStatistics(differences[k], area).mean;
  return {std::max(std::ranges::max(means) - kWindowBelowMean, 0),
          std::min(std::ranges::min(means) + kWindowAboveMean, kDifferenceBinCount)};
}

// A tail beyond the window whose main peak stands apart from it and holds much of the tail, or
// spreads wide. A wide tail is not enough for a region from text, and on a region whose tails
// are small together it is taken back.
void TestTails(const ZoningState& state, RegionRecord& region,
               const ColourDifferenceHistograms& differences, Range window) {
  const int lo = window.start;
  const int hi = window.end;
  double tailSum = 0;
  bool wideTail = false;
  for (const DifferenceHistogram& histogram : differences) {
    for (const bool high : {true, false}) {
      const std::int64_t mass =
          high ? Mass(histogram, hi, kDifferenceBinCount) : Mass(histogram, 0, lo);
      const double share = Share(mass, region.m_area);
      tailSum += share;
      if (region.m_colour || share < kLeastTailShare) continue;
      if (high ? hi >= kDifferenceBinCount : lo <= 0) continue;
      const std::span<const int> tail = high ? std::span<const int>(histogram).subspan(hi)
                                             : std::span<const int>(histogram).first(lo);
      const MainPeak peak = FindMainHistogramPeak(tail, state.m_levelCount);
      const bool separate = high ? peak.lo > 0 : peak.hi < lo;
      if (separate && peak.share >= kSeparatePeakShare) {
        region.m_colour = true;
      } else if (peak.hi - peak.lo >= kWideTailPeakBins) {
        if (!region.m_fromText) region.m_colour = true;
        wideTail = true;
      }
    }
  }
  if (wideTail && tailSum < kLeastWideTailSum) region.m_colour = false;
}

// Much difference mass outside the widened window is colour; some of it asks whether the pixels
// outside form clusters.
bool TestOutsideMass(const ZoningState& state, int i, const ColourDifferenceHistograms& differences,
                     Range window, const SizeLimits& limits) {
  const int lo = std::max(0, window.start - kWindowWidening);
  const int hi = std::min(kDifferenceBinCount, window.end + kWindowWidening);
  std::int64_t inside = 0;
  std::int64_t outside = 0;
  for (const DifferenceHistogram& histogram : differences) {
    inside += Mass(histogram, lo, hi);
    outside += Mass(histogram, 0, lo) + Mass(histogram, hi, kDifferenceBinCount);
  }
  const double ratio = inside > 0 && outside > 0 ? Share(outside, outside + inside) : 0;
  if (ratio > kColourOutsideShare) return true;
  if (ratio <= kClustersOutsideShare && outside <= limits.outsideCount) return false;
  return TestColourDeviationComponents(state, i, ratio, lo, hi, state.m_regions[i].m_area);
}

// The searches for hidden colour, until one finds it.
[[nodiscard]] ZoningStatus SearchHiddenColour(ZoningState& state, int i, const SizeLimits& limits,
                                              DifferenceCache& cache) {
  RegionRecord& region = state.m_regions[i];
  if (AnalyseRegionColour(state, i)) {
    region.m_colour = true;
    return ZS_OK;
  }
  const ColourDifferenceHistograms& differences = cache.For(state, i);
  const Range window = CommonWindow(differences, region.m_area);
  if (region.m_area >= limits.tailArea) TestTails(state, region, differences, window);
  if (!region.m_colour) region.m_colour = TestOutsideMass(state, i, differences, window, limits);
  if (region.m_colour) return ZS_OK;

  // The test reads the region's own channel histograms, which a region judged earlier may have
  // lost with a change of shape.
  if (!region.HasHistograms()) {
    state.m_status = region.BuildRunsAndHistograms(state.Planes());
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
    cache.Forget();
  }
  region.m_colour = TestColourDifferenceHistograms(state, i);
  if (!region.m_colour && region.m_area >= limits.tailArea && !region.m_fromText)
    region.m_colour = TestColourDeviationArea(state, i, cache.For(state, i));
  return ZS_OK;
}

// Gray, and open to colour: a fixed verdict only stands for others to be compared with.
bool IsOpenGray(const RegionRecord& region) {
  return !region.m_colour && region.m_colourCode != kFixedVerdict;
}

// A gray region whose mean differences stand apart from the mean of the other gray regions'
// is coloured against them; it then drops out of the others' means, and the search starts over.
void MarkOddOnesOut(std::vector<RegionRecord>& regions,
                    const std::vector<std::array<int, 3>>& means) {
  for (bool changed = true; changed;) {
    changed = false;
    std::array<std::int64_t, 3> sums{};
    std::int64_t grayCount = 0;
    for (int j = 0; j < std::ssize(regions); ++j) {
      if (regions[j].m_colour) continue;
      ++grayCount;
      for (int k = 0; k < 3; ++k) sums[k] += means[j][k];
    }
    for (int i = 0; i < std::ssize(regions) && !changed; ++i) {
      if (!IsOpenGray(regions[i]) || grayCount < 2) continue;
      int gap = 0;
      for (int k = 0; k < 3; ++k) {
        const double others = static_cast<double>(sums[k] - means[i][k]);
        const int average = RoundHalfAway(others / static_cast<double>(grayCount - 1));
        gap = std::max(gap, std::abs(means[i][k] - average));
      }
      if (gap > kOddOneOutGap) {
        regions[i].m_colour = true;
        changed = true;
      }
    }
  }
}

bool HoldsWholly(const RegionRecord& outer, const RegionRecord& inner) {
  return BoxInsideBox(inner.m_box, outer.m_box) &&
         PolygonInsidePolygon(inner.m_outline, outer.m_outline);
}

// A box with pixels overlaps every box it lies in, so an inner region is looked for among those
// overlapping the holder's box and those whose boxes have no pixels. Only colour flags change
// here, so the boxes stay filed.
void ColourHoldersOfColour(std::vector<RegionRecord>& regions) {
  RegionBoxIndex boxes;
  std::vector<int> withoutPixels;
  for (int j = 0; j < std::ssize(regions); ++j) {
    if (regions[j].m_box.IsEmpty()) withoutPixels.push_back(j);
  }
  for (int i = 0; i < std::ssize(regions); ++i) {
    if (!IsOpenGray(regions[i])) continue;
    const auto holds = [&](int j) {
      return j != i && regions[j].m_colour && HoldsWholly(regions[i], regions[j]);
    };
    regions[i].m_colour =
        std::ranges::any_of(boxes.Overlapping(regions, regions[i].m_box), holds) ||
        std::ranges::any_of(withoutPixels, holds);
  }
}

}  // namespace

ZoningStatus ClassifyRegionColour(ZoningState& state) {
  if (!state.IsColour() || state.m_regions.empty()) return ZS_OK;
  const SizeLimits limits = ComputeLimits(state);
  DifferenceCache cache;
  std::vector<std::array<int, 3>> means(state.m_regions.size(), kUnmeasured);
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (state.m_regions[i].m_colourCode < kRuledVerdict) {
      if (ApplyFirstRule(state, i, cache, means) == ZS_FAILED) return ZS_FAILED;
    }
    const RegionRecord& region = state.m_regions[i];
    if (region.m_colourCode != kRuledVerdict || region.m_colour) continue;
    if (SearchHiddenColour(state, i, limits, cache) == ZS_FAILED) return ZS_FAILED;
  }
  MarkOddOnesOut(state.m_regions, means);
  ColourHoldersOfColour(state.m_regions);
  return ZS_OK;
}

}  // namespace vesparol::zoning
