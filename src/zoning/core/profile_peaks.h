// Projection profiles: each bin counts what one slanted line across a region meets, region
// pixels and ink among them. Text lines show as peaks of the ink share.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/profile_bin.h"

namespace vesparol::zoning {

// The stretch of bins that the region really covers; empty when no bin qualifies.
Range FindProfileMainRun(std::span<const ProfileBin> bins);

// The moving-average radius, at most `maxRadius` unless nothing regular is found, that makes the
// peaks most regular. `maxRadius` itself for fewer than one value or a radius below 1.
int ChooseSmoothingRadius(std::span<const double> values, int maxRadius, int unit);

// The peak search that every profile analysis shares. From each local maximum that passes the
// floor, a peak grows while the values stay above 0.35 of its top, and claims what it covers.
struct PeakSearch {
  Range range;  // The positions searched.
  int minWidth = 0;
  double floor = 0;    // A maximum needs a value of at least this,
  double orFloor = 2;  // or of at least this one.
};
std::vector<Range> ScanPeakRegions(std::span<const double> values, const PeakSearch& search);

// The peaks of the smoothed ink share, in increasing order. `strict` asks for a share of 0.1,
// as text lines need, instead of a millionth.
std::vector<Range> FindProfilePeaks(std::span<const ProfileBin> bins, bool strict, int unit);
int CountProfilePeaks(std::span<const ProfileBin> bins, bool strict, int unit);

}  // namespace vesparol::zoning
