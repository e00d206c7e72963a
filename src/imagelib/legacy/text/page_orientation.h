// Whether the text of a page is level or on its side.

#pragma once

#include <span>

#include "imagelib/core/records.h"

namespace vesparol::imagelib {

// The values of VardenmorContext::m_orientation.
inline constexpr int kLevelDegrees = 0;
inline constexpr int kSidewaysDegrees = 90;

// From the peak counts of the plain text zones; level in case of doubt.
int DecidePageOrientation(std::span<const VardenmorComponent> zones);

}  // namespace vesparol::imagelib
