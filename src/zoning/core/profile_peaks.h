// Projection profiles: each bin counts what one slanted line across a region meets, region
// pixels and ink among them. Text lines show as peaks of the ink share.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/profile_bin.h"

namespace vesparol::zoning {

// The stretch of bins that the region really covers: the longest covered run, or the whole covered
// extent where the ink is as dense as text; empty when no bin qualifies.
Range FindProfileMainRun(std::span<const ProfileBin> bins, int unit);

// The radius of MovingAverage, at most `maxRadius` unless nothing regular is found, that makes the
// peaks most regular. `maxRadius` itself for fewer than one value or a radius below 1.
int ChooseSmoothingRadius(std::span<const double> values, int maxRadius);

// The peak search that every profile analysis shares. From each local maximum that passes the
// floor, a peak grows while the values stay at 0.35 of its top or above, and claims what it
// covers, so that a later peak cannot grow over it. Each search starts with nothing claimed.
struct PeakSearch {
  Range range;       // The positions searched, clipped to the values.
  int minWidth = 0;  // Narrower peaks are dropped, but keep what they claimed.
  // A maximum needs a value of at least this. A caller with two floors, either of which will do,
  // passes the lower.
  double floor = 0;
};
std::vector<Range> ScanPeakRegions(std::span<const double> values, const PeakSearch& search);

// The peaks of the smoothed ink share, in increasing order. `strict` asks for a share of 0.1,
// as text lines need, instead of a millionth.
std::vector<Range> FindProfilePeaks(std::span<const ProfileBin> bins, bool strict, int unit);
int CountProfilePeaks(std::span<const ProfileBin> bins, bool strict, int unit);

}  // namespace vesparol::zoning
