// Sorts the frames' extents along one axis into the rows, or the columns, that they form.

#pragma once

#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

struct IntervalGroups {
  std::vector<int> groupOf;   // For each interval.
  std::vector<Range> bounds;  // For each group.

  // For each group, the indexes of its intervals in ascending order.
  std::vector<std::vector<int>> Members() const;
};

// How many intervals open a group when each in turn, unless taken, takes those that overlap it.
int CountIntervalGroups(std::span<const Range> intervals);

// The same with turns taken from the lowest start upwards, and for exactly `groupCount` groups: a
// spare one has the bounds 0, 0, and intervals that are left over count as in the first. The
// bounds enclose a group's intervals, none of which may be empty.
IntervalGroups GroupIntervals(std::span<const Range> intervals, int groupCount);

// The lower median of their lengths.
int MedianExtent(std::span<const Range> intervals);

// Each group's bounds become the lower medians of its starts and of its ends.
void GroupMedianBounds(IntervalGroups& groups, std::span<const Range> intervals);

// The bounds all become `length` long, and evenly spaced at the typical pitch from one group to
// the next. They stay as they are when there is no such pitch.
void FitRegularGrid(IntervalGroups& groups, std::span<const Range> intervals, int length);

}  // namespace vesparol::imagelib
