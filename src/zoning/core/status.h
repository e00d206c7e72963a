// How a step of the zoning engine ended.

#pragma once

namespace vesparol::zoning {

enum [[nodiscard]] ZoningStatus : int{
    ZS_OK = 0,  // Done, or there was nothing to do.
    ZS_FAILED =
        -1,         // Inconsistent geometry, such as an outline that encloses no row. Drivers stop.
    ZS_EMPTY = -2,  // Empty input, nothing found or unusable arguments. Drivers go on.
};

}  // namespace vesparol::zoning
