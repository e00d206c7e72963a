// Counts the lines of text in a projection profile, as the dark runs around its local maxima.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imagelib/legacy/profiles/peak_scan.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/profile_bin.h"

namespace vesparol::imagelib {

PeakRuns CountProfilePeaks(std::span<const ProfileBin> profile, Resolution dpi);

// A search that smooths less and takes fainter peaks, for the cells of a table. The result has an
// entry for each line: 1 where a peak took it, else 0.
std::vector<std::uint8_t> MarkProfilePeaks(std::span<const ProfileBin> profile, Resolution dpi);

}  // namespace vesparol::imagelib
