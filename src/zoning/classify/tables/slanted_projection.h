// A table candidate's mask seen through the two families of slanted lines of its skew: the row
// lines (constant y - x tan(skew)) and the column lines (constant x + y tan(skew)). Every pixel of
// the window lies on at most one line of each family, so the projections, the measures after the
// rules are gone and the removal of the rules all visit the same pixels for a line.

#pragma once

#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/profile_bin.h"
#include "regiontoolkit/skew_frame.h"
#include "regiontoolkit/slanted_lines.h"
#include "zoning/classify/tables/table_lines.h"

namespace vesparol::zoning {

// Both families over a window onto `box` at a skew angle (radians). The bounds are those of the
// box's four corners in the skew frame: u = x + y tan(skew) for the column lines, v = y - x
// tan(skew) for the row lines.
struct SlantedLineFamilies {
  FrameBounds bounds;
  SlantedLines rows;
  SlantedLines columns;
};

SlantedLineFamilies LaySlantedLines(const Box& box, double skew);

// One record for each line, its crossings taken in order along the line. An ink run that the
// outside of the candidate cuts off is kept only when no later ink of the line starts another.
// `acrossLineCount` is the line count of the other family: the shortest run of a line without a
// recorded run.
std::vector<ProfileLineStats> ProjectSlantedProfile(const LabelMap& mask, const SlantedLines& lines,
                                                    int acrossLineCount);

// The pixels and the ink of every line; the lines of class `skip` stay all zero. One class for
// each line.
std::vector<ProfileBin> MeasureSlantedLines(const LabelMap& mask, const SlantedLines& lines,
                                            std::span<const LineClass> classes, LineClass skip);

// Turns the ink on the lines of class `mark` into paper (kLabelCurrent). One class for each line.
void MarkSlantedLines(LabelMap& mask, const SlantedLines& lines, std::span<const LineClass> classes,
                      LineClass mark);

}  // namespace vesparol::zoning
