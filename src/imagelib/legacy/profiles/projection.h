// Projection profiles of a component, along lines that follow the page's skew.

#pragma once

#include <vector>

#include "imagelib/core/context.h"
#include "regiontoolkit/profile_bin.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol::imagelib {

struct ComponentProfiles {
  std::vector<ProfileBin> rows;     // Across the text lines: one bin for each skewed row.
  std::vector<ProfileBin> columns;  // Along them.
};

// Both are empty for a component without an outline or with an empty box.
ComponentProfiles ProjectComponent(const ShapeRecord& component, const VardenmorContext& context);

}  // namespace vesparol::imagelib
