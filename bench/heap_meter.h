// What the program holds on the heap through operator new: this program replaces the global
// operators, and the library, linked dynamically, allocates through them too.

#pragma once

#include <cstdint>

namespace vesparol::bench {

std::int64_t LiveHeapBytes();

// The most held at once since the last ResetHeapPeak.
std::int64_t PeakHeapBytes();
void ResetHeapPeak();

}  // namespace vesparol::bench
