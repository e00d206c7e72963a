// How a step of the library ended.

#pragma once

namespace vesparol::imagelib {

enum [[nodiscard]] VardenmorStatus : int{
    VS_OK = 0,       // Done, or there was nothing to do.
    VS_FAILED = -1,  // No memory, or an outline that encloses nothing. Drivers stop on this.
    VS_EMPTY = -2,   // Nothing found.
    VS_BAD_RESOLUTION = -3,  // Less than one dot per inch.
    VS_LIMIT = -4,           // A table is full.
    VS_OVERFLOW = -5,        // An iteration gave up.
};

}  // namespace vesparol::imagelib
