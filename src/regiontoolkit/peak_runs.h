// The peaks of a signal, as the runs that grow around its local maxima.

#pragma once

#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"

namespace vesparol {

struct PeakRunSearch {
  Range range;          // Of the signal, clipped to it; nothing outside it is looked at.
  double minLevel = 0;  // A maximum needs at least this.
  int minWidth = 0;     // Narrower runs are dropped, but keep the positions they grew over.

  // A run that ends at its maximum normally leaves that position for the next run to grow over.
  bool runsMayOverlap = true;
};

// In order, the runs of at least `minWidth` around the local maxima of at least `minLevel`.
// Plateaus count as maxima. A run grows while the signal holds 0.35 of the highest value met.
std::vector<Range> FindPeakRuns(std::span<const double> signal, const PeakRunSearch& search);

}  // namespace vesparol
