// The lengths that pass for a side of a frame.

#pragma once

#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {

// In pixels, both included.
struct SideTolerance {
  int shortest = 0;
  int longest = 0;

  static SideTolerance Around(int side, double share) {
    return {RoundHalfAway((1 - share) * side), RoundHalfAway((1 + share) * side)};
  }

  bool Admits(int length) const { return length >= shortest && length <= longest; }
};

}  // namespace vesparol::imagelib
