// Where a window of a known length lies on a brightness profile. Ranges are positions in the
// profile, which must not be empty.

#pragma once

#include <span>

#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// The first with the largest sum; the whole profile when that is no longer than `length`.
Range FindBrightestWindow(std::span<const int> profile, int length);

// Moves each end to a strong step within a tenth of the window's length. A small move is that end's
// own; a larger one shifts the whole window.
Range SnapWindowToSteps(std::span<const int> profile, Range window);

// How many times brighter than the rest of the profile the window is where it reaches beyond
// `seen`, or as a whole if it nowhere does. 0 when there is no rest, or that is black.
double MeasureWindowContrast(std::span<const int> profile, Range window, Range seen);

}  // namespace vesparol::imagelib
