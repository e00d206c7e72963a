// What aligned grouping measures of each region: its bands across and along the page's skewed
// rows and columns, and the line peaks of its ink profile over each.

#pragma once

#include <vector>

#include "regiontoolkit/geometry.h"
#include "zoning/core/records.h"

namespace vesparol::zoning {

// With t the tangent of the page skew, a row is a line of constant y - x t, which a text line
// follows, and a column one of constant x + y t. The skew frame names these coordinates the other
// way round: y - x t is its Across (v), x + y t its Along (u).
inline Axis OtherAxis(Axis axis) { return axis == Axis::kRows ? Axis::kColumns : Axis::kRows; }

// The interval [start, start + extent] over one axis, and the peaks of the profile over it, in
// bins from the start.
struct BandMeasures {
  double start = 0;  // The smallest coordinate over the outline, not rounded.
  int extent = 0;    // Bins of the profile: the rounded largest minus the rounded smallest.
  std::vector<Range> peaks;

  int PeakCount() const { return static_cast<int>(peaks.size()); }
  double End() const { return start + extent; }
};

struct RegionLineMeasures {
  bool candidate = false;  // Takes part, though possibly without measures.
  int groupId = kNone;     // The set the region was merged into.
  BandMeasures rows;
  BandMeasures columns;

  const BandMeasures& Band(Axis axis) const { return axis == Axis::kRows ? rows : columns; }
};

// One entry for each region of the list as it stood when the pass began.
using AlignedMeasures = std::vector<RegionLineMeasures>;

}  // namespace vesparol::zoning
