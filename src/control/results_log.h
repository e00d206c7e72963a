// The lines of the main log that close an analysis. Boxes are logged in analysis pixels.

#pragma once

#include "control/result_list.h"
#include "imagelib/imagelib.h"

namespace vesparol {

void LogLibraryRegions(const imagelib::VardenmorContext& library, int dpi);
void LogResultRectangles(const ResultList& results);

}  // namespace vesparol
