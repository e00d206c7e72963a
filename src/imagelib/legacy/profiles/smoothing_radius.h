// How much to smooth a profile before its peaks are counted.

#pragma once

#include <span>

namespace vesparol::imagelib {

// Normally from 0 to `baseRadius`; more when the peaks are wide and only that evens them out.
int ChooseSmoothingRadius(std::span<const double> signal, int baseRadius);

}  // namespace vesparol::imagelib
