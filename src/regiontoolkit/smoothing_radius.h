// How much to smooth a profile before its peaks are counted.

#pragma once

#include <span>
#include <vector>

namespace vesparol {

// A centred moving average of the given half-width.
using ProfileSmoothing = std::vector<double> (*)(std::span<const double> values, int halfWidth);

// Normally from 0 to `baseRadius`; more when the peaks are wide and only that evens them out.
// `baseRadius` itself for an empty signal or a radius below 1. The caller's smoothing is the one
// its peaks are then sought on, since moving averages that differ in their last bits can split a
// plateau differently.
int ChooseSmoothingRadius(std::span<const double> signal, int baseRadius, ProfileSmoothing smooth);

}  // namespace vesparol
