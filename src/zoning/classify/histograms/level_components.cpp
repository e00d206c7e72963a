// A drawing, a chart or a cartoon is made of a few flat grays: its histogram is a few narrow peaks
// and its pixels of each gray join into large shapes. A photo's grays change from pixel to pixel,
// so each gray band breaks into specks. A photo region whose histogram looks like a drawing's has
// its histogram cut into bands at its own valleys, with its own gray level kept as one band; the
// other bands' pixels, slightly grown so that antialiased edges join, are traced as components.
// When the large components hold most of the pixels off the region's level, it leans to DRAWING.

#include "zoning/classify/histograms/level_components.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_measures.h"
#include "regiontoolkit/statistics.h"
#include "regiontoolkit/tracing.h"
#include "zoning/classify/common/background_band.h"
#include "zoning/classify/histograms/histogram_peaks.h"
#include "zoning/core/class_scores.h"

namespace vesparol::zoning {
namespace {

constexpr int kGrayValues = 256;

// A histogram of a few narrow peaks: they cover few bins, the values beyond them are rare, and
// there are not many of them.
constexpr double kMostPeakBinShare = 0.4;
constexpr double kMostOccupiedBinShare = 0.4;
constexpr double kMostTailShare = 0.11;
constexpr int kMostValidPeaks = 6;

constexpr int kSmoothingHalfWidth = 4;
// Gaps this wide close when a band's pixels are joined into shapes.
constexpr int kBandGapLimit = 1;
// A traced component has more outline vertices than this; a trace with no more ends the band.
constexpr int kMostEmptyOutlineVertices = 4;

// A band must hold this share of the region to be traced; a component this share to be large.
constexpr double kLeastBandShare = 0.05;
constexpr double kLargeComponentShare = 0.05;

// The share of the off-level pixels that large components must hold, and the lower share that
// suffices when the region has no lean between DRAWING and PHOTO.
constexpr double kLeastLargeShare = 0.5;
constexpr double kLeastTiedLargeShare = 0.4;
constexpr double kTiedScores = 1e-6;

// Steps of the share of the region off its level that large components cover; each step passed
// adds to DRAWING.
constexpr std::array<double, 5> kCoverageSteps{0.6, 0.7, 0.75, 0.8, 0.85};
constexpr double kDrawingStep = 0.1;
constexpr double kMinorClassIncrement = 0.1;
constexpr double kBaseIncrement = 1.0 / 7;

// ---- Thresholds.

std::vector<int> FindValleys(std::span<const int> histogram, Range bins) {
  std::vector<int> valleys;
  const int binCount = static_cast<int>(histogram.size());
  for (int k = std::max(bins.start, 1); k < std::min(bins.end, binCount - 1); ++k) {
    if (histogram[k] < histogram[k - 1] && histogram[k] < histogram[k + 1]) valleys.push_back(k);
  }
  return valleys;
}

// Drops the valleys that lie closest between their neighbours, the first of the closest each
// time, until `keep` are left. `before` and `after` stand beyond the first and the last.
void ThinValleys(std::vector<int>& valleys, int keep, int before, int after) {
  while (std::ssize(valleys) > keep) {
    int narrowest = 0;
    int narrowestSpan = std::numeric_limits<int>::max();
    for (int v = 0; v < std::ssize(valleys); ++v) {
      const int previous = v == 0 ? before : valleys[v - 1];
      const int next = v + 1 == std::ssize(valleys) ? after : valleys[v + 1];
      const int span = next - previous - 1;
      if (span < narrowestSpan) {
        narrowestSpan = span;
        narrowest = v;
      }
    }
    valleys.erase(valleys.begin() + narrowest);
  }
}

bool AdmitsPartition(int binCount, int levelCount, const OwnBand& own) {
  if (binCount <= levelCount || binCount < 2 || levelCount < 1 || own.level < 0 ||
      own.level > levelCount || own.lo < 0 || own.lo >= own.hi || own.hi > binCount)
    return false;
  const int needed = 3 - (own.lo == 0 ? 1 : 0) - (own.hi == binCount ? 1 : 0);
  return levelCount >= needed;
}

}  // namespace

std::optional<std::vector<int>> SelectHistogramThresholds(std::span<const int> histogram,
                                                          int levelCount, const OwnBand& own) {
  const int binCount = static_cast<int>(histogram.size());
  if (!AdmitsPartition(binCount, levelCount, own)) return std::nullopt;
  const int below = own.level >= 1 ? own.level - 1 : levelCount - 1;
  const int above = own.level >= 1 ? levelCount - own.level : 0;
  const int roomBelow = own.lo == 0 ? 0 : (own.hi == binCount ? own.lo - 1 : own.lo);
  const int roomAbove = own.hi == binCount && own.lo > 0 ? 0 : binCount - own.hi - 1;
  if (below > roomBelow || above > roomAbove) return std::nullopt;

  std::vector<int> thresholds(levelCount, 0);
  std::vector<int> lower = FindValleys(histogram, {0, own.lo});
  ThinValleys(lower, below, -1, own.lo);
  for (int k = 0; k < below; ++k) thresholds[k] = k < std::ssize(lower) ? lower[k] : own.lo;
  std::vector<int> upper = FindValleys(histogram, {own.hi, binCount});
  ThinValleys(upper, above, own.hi - 1, binCount);
  for (int k = 0; k < above; ++k)
    thresholds[levelCount - above + k] = k < std::ssize(upper) ? upper[k] : binCount - 1;

  const auto anchor = [&](int k, int value) { thresholds[k] = std::clamp(value, 0, binCount - 1); };
  if (own.level == 0) anchor(levelCount - 1, own.lo);
  if (own.level == 1) anchor(0, own.hi);
  if (own.level >= 2) {
    anchor(own.level - 2, own.lo);
    anchor(own.level - 1, own.hi);
  }
  for (int k = 1; k < levelCount; ++k) thresholds[k] = std::max(thresholds[k], thresholds[k - 1]);
  return thresholds;
}

namespace {

// ---- Components.

// Band k of a partition: below the first threshold for 1, between thresholds k - 2 and k - 1 up
// to the level count, and from the last threshold for 0.
Range BandOf(std::span<const int> thresholds, int k) {
  const int levelCount = static_cast<int>(thresholds.size());
  if (k == 1) return {0, thresholds[0]};
  if (k >= 2 && k <= levelCount) return {thresholds[k - 2], thresholds[k - 1]};
  return {thresholds[levelCount - 1], kGrayValues};
}

bool InBand(int value, Range band) { return value >= band.start && value < band.end; }

struct ComponentCounts {
  std::int64_t area = 0;         // Of every component.
  std::int64_t offLevel = 0;     // Their pixels off both their band and the own band.
  std::int64_t largeArea = 0;    // Of the large ones.
  std::int64_t largeInBand = 0;  // Their pixels in their own band.
};

struct RegionCrop {
  Window mask;  // The region kLabelCurrent.
  Window gray;
  Range own;
  std::int64_t leastLargeArea = 1;
};

// The pixels of the crop's gray under the component, in the band and off both bands.
void CountLabelsInRuns(const RunShape& runs, const RegionCrop& crop, Range band,
                       std::int64_t& inBand, std::int64_t& offBands) {
  inBand = 0;
  offBands = 0;
  const Box clip{0, crop.gray.Width(), 0, crop.gray.Height()};
  ForEachPixel(runs, clip, [&](int x, int y) {
    const int value = crop.gray.At(x, y);
    if (InBand(value, band)) {
      ++inBand;
    } else if (!InBand(value, crop.own)) {
      ++offBands;
    }
  });
}

LabelMap BandMap(const RegionCrop& crop, Range band) {
  LabelMap map(crop.mask.Extent());
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) {
      if (crop.mask.At(x, y) == kLabelCurrent && InBand(crop.gray.At(x, y), band))
        map.At(x, y) = kLabelForeground;
    }
  }
  DilateRows(map);
  DilateColumns(map);
  CloseRowGaps(map, kBandGapLimit);
  CloseColumnGaps(map, kBandGapLimit);
  return map;
}

ZoningStatus CountBandComponents(const RegionCrop& crop, Range band, ComponentCounts& counts) {
  LabelMap map = BandMap(crop, band);
  int startRow = 0;
  while (std::optional<OutlinePolygon> outline = TraceOutline(map, startRow)) {
    if (std::ssize(*outline) <= kMostEmptyOutlineVertices) break;
    startRow = outline->front().y;
    const RunShape runs = ScanConvertPolygon(*outline, map.Height());
    if (runs.IsEmpty()) return ZS_FAILED;
    const std::int64_t area = RunShapeArea(runs, map.Extent());
    std::int64_t inBand = 0;
    std::int64_t offBands = 0;
    CountLabelsInRuns(runs, crop, band, inBand, offBands);
    counts.area += area;
    counts.offLevel += offBands;
    if (area >= crop.leastLargeArea) {
      counts.largeArea += area;
      counts.largeInBand += inBand;
    }
    EraseRunShape(map, runs);
  }
  return ZS_OK;
}

// ---- The region.

bool HasFewNarrowPeaks(std::span<const int> histogram, std::int64_t area) {
  const int pixels =
      static_cast<int>(std::min<std::int64_t>(area, std::numeric_limits<int>::max()));
  const HistogramPeakSummary peaks =
      AnalyseHistogramPeaks(histogram, pixels).value_or(HistogramPeakSummary{});
  return peaks.peakBinShare <= kMostPeakBinShare &&
         peaks.occupiedBinShare <= kMostOccupiedBinShare && peaks.tailShare <= kMostTailShare &&
         peaks.validPeakCount <= kMostValidPeaks;
}

// The stage-1 band of the region's level; a level outside the levels is the lightest.
OwnBand OwnBandOf(const ZoningState& state, const RegionRecord& region) {
  const int level =
      region.m_level >= 1 && region.m_level <= state.m_levelCount ? region.m_level : 0;
  const Range band = GrayBandOfLevel(state, level);
  return {level, band.start, band.end};
}

double ShareOf(std::int64_t part, std::int64_t area) {
  return area < 1 ? 0 : part / static_cast<double>(area);
}

ZoningStatus CountComponents(const ZoningState& state, const RegionRecord& region,
                             std::span<const int> thresholds, const OwnBand& own,
                             ComponentCounts& counts) {
  const Box box = Intersection(region.m_box, state.ImageSize().Bounds());
  if (box.Width() < 1 || box.Height() < 1 || region.m_outline.empty()) return ZS_OK;
  RegionCrop crop{.mask = Window(box, state.ImageSize()),
                  .gray = CropMap(state.m_gray, box),
                  .own = {own.lo, own.hi},
                  .leastLargeArea = std::max<std::int64_t>(
                      1, RoundHalfAway(kLargeComponentShare * static_cast<double>(region.m_area)))};
  PaintRunShapeWindow(crop.mask, region.m_runs, kLabelCurrent);
  const std::span<const int> histogram = GrayHistogram(region);
  for (int k = 0; k <= state.m_levelCount; ++k) {
    if (k == own.level) continue;
    const Range band = BandOf(thresholds, k);
    if (ShareOf(CountInBand(histogram, band), region.m_area) < kLeastBandShare) continue;
    if (CountBandComponents(crop, band, counts) == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

int CountCoverageSteps(double coverage) {
  int steps = 0;
  for (const double step : kCoverageSteps) {
    if (coverage > step) ++steps;
  }
  return steps;
}

void AddDrawingIncrement(RegionRecord& region, const ComponentCounts& counts, std::int64_t own) {
  const std::int64_t offLevelArea = region.m_area - own;
  const double coverage =
      offLevelArea > 0 ? counts.largeInBand / static_cast<double>(offLevelArea) : 0;
  std::array<double, kClassCount> increments{};
  const auto set = [&](RegionClass type, double value) {
    increments[static_cast<int>(type)] = value;
  };
  set(RegionClass::DRAWING, kDrawingStep * (CountCoverageSteps(coverage) + 1) + kBaseIncrement);
  for (const RegionClass minor : {RegionClass::JUNK, RegionClass::CARTOON, RegionClass::TABLE,
                                  RegionClass::GRAPH, RegionClass::BUSINESSGRAPHIC})
    set(minor, kMinorClassIncrement + kBaseIncrement);
  set(RegionClass::PHOTO, kBaseIncrement);
  NormalizeClassScores(increments);
  for (int k = 0; k < kClassCount; ++k) region.m_scores.byClass[k] += increments[k];
}

bool LargeComponentsCarryTheRegion(const RegionRecord& region, const ComponentCounts& counts) {
  const std::int64_t denominator = counts.largeInBand + counts.offLevel;
  const double share = denominator == 0 ? 0 : counts.largeInBand / static_cast<double>(denominator);
  if (share >= kLeastLargeShare) return true;
  const double lean = region.m_scores[RegionClass::DRAWING] - region.m_scores[RegionClass::PHOTO];
  return share >= kLeastTiedLargeShare && lean < kTiedScores && lean > -kTiedScores;
}

ZoningStatus ScoreRegion(ZoningState& state, int i) {
  state.m_status = BuildMissingHistograms(state, i);
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  RegionRecord& region = state.m_regions[i];
  const std::span<const int> histogram = GrayHistogram(region);
  if (!HasFewNarrowPeaks(histogram, region.m_area)) return ZS_OK;
  const OwnBand own = OwnBandOf(state, region);
  const std::vector<int> smoothed = MovingAverageRounded(histogram, kSmoothingHalfWidth);
  const std::optional<std::vector<int>> thresholds =
      SelectHistogramThresholds(smoothed, state.m_levelCount, own);
  if (!thresholds) return ZS_OK;
  ComponentCounts counts;
  if (CountComponents(state, region, *thresholds, own, counts) == ZS_FAILED) return ZS_FAILED;
  if (counts.area == 0 || counts.largeArea == 0) return ZS_OK;
  if (!LargeComponentsCarryTheRegion(region, counts)) return ZS_OK;
  AddDrawingIncrement(region, counts, CountInBand(histogram, {own.lo, own.hi}));
  return ZS_OK;
}

}  // namespace

ZoningStatus ScoreLevelComponents(ZoningState& state) {
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    const RegionRecord& region = state.m_regions[i];
    if (region.m_fromText || region.m_isBackgroundLevel) continue;
    if (ScoreRegion(state, i) == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
