// The gray band of each level, and how much of a region lies off the gray levels of the background
// areas under it. A region whose pixels all fall into those bands is a patch of background,
// however it was cut out.

#pragma once

#include <cstdint>
#include <span>

#include "regiontoolkit/geometry.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// The gray values [start, end) of a level counted from 1, the darkest: those below its threshold
// and not below the one before. A level without a threshold of its own is the lightest band. All
// 256 values when the state has no thresholds for it.
Range GrayBandOfLevel(const ZoningState& state, int level);

// The band of a region's own level: all 256 values past the state's level count, or when the
// state has more levels than the level map codes.
Range OwnLevelBand(const ZoningState& state, int level);

// The pixels of the histogram in the band, clipped to its bins.
std::int64_t CountInBand(std::span<const int> histogram, Range band);

// A region's histograms may not have been counted yet: these build them, and a region that still
// has none reads as an empty histogram.
[[nodiscard]] ZoningStatus BuildMissingHistograms(ZoningState& state, int i);
std::span<const int> GrayHistogram(const RegionRecord& region);

struct BackgroundBandArea {
  ZoningStatus status = ZS_OK;  // ZS_FAILED: the region's outline crosses no row.
  // The region's area less its pixels in the band of each background-level region that shares a
  // pixel with it, once for each such region, so that it can fall below 0.
  std::int64_t netArea = 0;
  int backgroundCount = 0;  // Those regions.
};

// Builds the region's histograms when it has none. Nothing is subtracted from a region without a
// valid parent, and nothing is measured for an invalid index.
BackgroundBandArea MeasureAreaOutsideBackgroundBand(ZoningState& state, int i);

}  // namespace vesparol::zoning
