// Before the page's zones are read, each typed container becomes one zone: a drawing that came
// from text and holds mostly text is a table or a text zone, and every other container is filled
// in and takes over the zones inside it, which are excluded.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Fails only on a container whose outline encloses no row of the image.
[[nodiscard]] ZoningStatus RetypeContainers(ZoningState& state);

}  // namespace vesparol::zoning
