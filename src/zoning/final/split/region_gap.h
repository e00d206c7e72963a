// How far the pixels of one region lie from another region, or from the border of that other
// region where they lie on it.

#pragma once

#include "zoning/core/records.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

struct RegionGap {
  double meanDistance = 0;  // Pixels, along a row or a column.
  int largestDistance = 0;
  double withinShare = 0;    // Of the measured points, those at most the margin away.
  double measuredShare = 0;  // Of the sampled points, those that found a distance at all.
};

// Samples a grid of at most about 41 x 41 points over `a`'s box grown by the margin. A point of `a`
// alone measures to the nearest pixel of `b`; a point of both measures to the nearest pixel off
// `b`, or to the image border where the grown box meets it. With nothing sampled or measured, the
// distances are the image's width plus height less 2.
RegionGap MeasureRegionGap(const ZoningState& state, const RegionRecord& a, const RegionRecord& b,
                           int margin);

}  // namespace vesparol::zoning
