// Picks the few lines of an edge profile that may be sides of a print.

#pragma once

#include <array>
#include <span>
#include <vector>

#include "regiontoolkit/profile_bin.h"

namespace vesparol::imagelib {

// Indexes into the profile, ascending: ten at most, and fewer for the late candidates in the list
// of skews. Each of these lines has an edge pixel.
std::vector<int> SelectProfileLines(std::span<const ProfileBin> profile, int candidateIndex,
                                    int dpi);

// Lines counted by the percentage of their length that lies on edges; 100 counts as 99.
using CoverageHistogram = std::array<int, 100>;

// The percentage from which a line stands out from the bulk.
int FindUpperTailLevel(const CoverageHistogram& lineCounts);

// Drops the least distinct of `lines`, the earlier of two equal ones, until `budget` remain.
void ReduceProfileLines(std::vector<int>& lines, std::span<const ProfileBin> profile, int budget);

}  // namespace vesparol::imagelib
