// A region's pixels inside the gray band of a background area are that background showing
// through. Each overlapping background takes its own band off the region's area, so two of the
// same level take the same pixels off twice; the callers want the count of backgrounds as well.

#include "zoning/classify/common/background_band.h"

#include <algorithm>

#include "regiontoolkit/shape_sets.h"

namespace vesparol::zoning {
namespace {

constexpr int kGrayValues = 256;
constexpr Range kAllGrayValues{0, kGrayValues};
constexpr int kMostBandedLevels = 8;  // The level map codes no more.

}  // namespace

Range GrayBandOfLevel(const ZoningState& state, int level) {
  const int levelCount = state.m_levelCount;
  const auto threshold = [&](int k) { return static_cast<int>(state.m_levelThresholds[k]); };
  const bool hasThresholds = levelCount >= 1 && levelCount <= std::ssize(state.m_levelThresholds);
  if (!hasThresholds) return kAllGrayValues;
  Range band{threshold(levelCount - 1), kGrayValues};
  if (level == 1) band = {0, threshold(0)};
  if (level >= 2 && level <= levelCount) band = {threshold(level - 2), threshold(level - 1)};
  return {std::max(band.start, 0), std::min(band.end, kGrayValues)};
}

Range OwnLevelBand(const ZoningState& state, int level) {
  if (state.m_levelCount > kMostBandedLevels || level > state.m_levelCount) return kAllGrayValues;
  return GrayBandOfLevel(state, level);
}

std::int64_t CountInBand(std::span<const int> histogram, Range band) {
  std::int64_t count = 0;
  for (int value = std::max(band.start, 0); value < band.end && value < std::ssize(histogram);
       ++value) {
    count += histogram[value];
  }
  return count;
}

ZoningStatus BuildMissingHistograms(ZoningState& state, int i) {
  RegionRecord& region = state.m_regions[i];
  if (region.HasHistograms()) return ZS_OK;
  return region.BuildRunsAndHistograms(state.Planes());
}

std::span<const int> GrayHistogram(const RegionRecord& region) {
  if (!region.HasHistograms()) return {};
  return region.m_histograms.front();
}

BackgroundBandArea MeasureAreaOutsideBackgroundBand(ZoningState& state, int i) {
  BackgroundBandArea result;
  if (!IsRegionIndex(state, i)) return result;
  result.netArea = state.m_regions[i].m_area;
  if (!IsRegionIndex(state, state.m_regions[i].m_parent)) return result;
  state.m_status = BuildMissingHistograms(state, i);
  if (state.m_status == ZS_FAILED) return {.status = ZS_FAILED};
  const RegionRecord& region = state.m_regions[i];
  const std::span<const int> histogram = GrayHistogram(region);
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& background = state.m_regions[j];
    if (j == i || !background.m_isBackgroundLevel) continue;
    if (!BoxesOverlap(region.m_box, background.m_box)) continue;
    if (MeasureRunShapeOverlap(region, background) < 1) continue;
    ++result.backgroundCount;
    result.netArea -= CountInBand(histogram, GrayBandOfLevel(state, background.m_level));
  }
  return result;
}

}  // namespace vesparol::zoning
