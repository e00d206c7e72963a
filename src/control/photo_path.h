// The path for prints on the glass.

#pragma once

#include "control/analysis_run.h"
#include "control/result_list.h"
#include "services/rgb_image.h"

namespace vesparol {

// Gives what the analysis mode asks for, and never nothing. A bed without photos, or with a single
// item that looks like a page, is handed to the document path. The image must already be toned.
void FindPhotos(AnalysisRun& run, ResultList& results);

// Sets the colour type of each result from the pixels in its box.
void ClassifyRegionTypes(const RgbImage& image, ResultList& results);

}  // namespace vesparol
