// Puts frames in the order in which a person would number them, though they never line up exactly.

#pragma once

#include <vector>

#include "imagelib/core/records.h"

namespace vesparol::imagelib {

// Rows from the top, each from left to right. A row is the topmost remaining box with all that
// start above its bottom; but a box that is both topmost and leftmost is a row by itself. Ties go
// to the earlier record.
void OrderRowMajor(std::vector<VardenmorComponent>& components);

// The same with the axes exchanged: columns from the left, each from top to bottom.
void OrderColumnMajor(std::vector<VardenmorComponent>& components);

}  // namespace vesparol::imagelib
