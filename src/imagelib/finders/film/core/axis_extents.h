// A box as its extents along and across a direction, so that a rule is written once for both.

#pragma once

#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// Along the rows these are the box's columns.
inline Range ExtentAlong(const Box& box, Axis axis) {
  return axis == Axis::kRows ? box.Columns() : box.Rows();
}

inline Range ExtentAcross(const Box& box, Axis axis) {
  return axis == Axis::kRows ? box.Rows() : box.Columns();
}

inline Box BoxFromExtents(Range along, Range across, Axis axis) {
  return axis == Axis::kRows ? Box{along.start, along.end, across.start, across.end}
                             : Box{across.start, across.end, along.start, along.end};
}

}  // namespace vesparol::imagelib
