// Projection profiles of a component, along lines that follow the page's skew.

#pragma once

#include <vector>

#include "imagelib/core/context.h"
#include "imagelib/core/skew_frame.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/profile_bin.h"

namespace vesparol::imagelib {

// Parallel lines through a window, one pixel apart. For Axis::kRows, line k meets column c at row
// entries[c] + k; for Axis::kColumns it meets row r at column entries[r] + k.
struct SamplingLines {
  Axis axis = Axis::kRows;
  int count = 0;
  std::vector<int> entries;
};

// The lines that cover `extents`, for a window onto `box`. The first runs through the centres of
// the pixels just inside the least v (for columns, the least u).
SamplingLines SkewedLines(Axis axis, const Box& box, const SkewedExtents& extents, double slope);

// One bin for each line. What falls outside the window is skipped. There must be an entry for each
// column (or row) of the window.
std::vector<ProfileBin> SampleProfile(const LabelMap& window, const SamplingLines& lines);

struct ComponentProfiles {
  std::vector<ProfileBin> rows;     // Across the text lines: one bin for each skewed row.
  std::vector<ProfileBin> columns;  // Along them.
};

// Both are empty for a component without an outline or with an empty box.
ComponentProfiles ProjectComponent(const ShapeRecord& component, const VardenmorContext& context);

}  // namespace vesparol::imagelib
