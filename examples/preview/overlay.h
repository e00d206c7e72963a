// The preview with the outlines of what was found drawn on it, to judge an answer at a glance.

#pragma once

#include <vesparol/tovask.h>

#include <string>

#include "files.h"

namespace preview {

// Writes a PNG of the picture in colour, with each region's polygon drawn on it, or its box where
// it has none. Throws BadInput if the file cannot be written.
void WriteOverlay(const std::string& path, const Picture& picture, const vesparol::Tovask2& tovask);

}  // namespace preview
