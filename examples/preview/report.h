// The library's answer as JSON.

#pragma once

#include <vesparol/tovask.h>

#include <string>

namespace preview {

// One object, with a line for each page fact, region and interframe gap.
std::string Report(const vesparol::Tovask2& tovask, double analysisMs);

}  // namespace preview
