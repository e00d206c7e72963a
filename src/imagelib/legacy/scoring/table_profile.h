// Whether a profile, with its rulings taken out, has the shape that the cells of a table give.

#pragma once

#include <span>

#include "regiontoolkit/profile_bin.h"

namespace vesparol::imagelib {

// How much more alike neighbouring lines are than lines anywhere: 0 for noise and for a flat
// profile, near 1 for a slow drift. 1 when there are fewer than three lines.
double MeasureProfileCoherence(std::span<const ProfileBin> profile);

// False when it does not have that shape.
bool CheckTableProfile(std::span<const ProfileBin> profile);

}  // namespace vesparol::imagelib
