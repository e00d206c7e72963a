// The path for film on the transparency adapter.

#pragma once

#include "control/analysis_run.h"
#include "control/interframe_gaps.h"
#include "control/result_list.h"

namespace vesparol {

// Takes the image in linear light. Gives a region for each frame, or the whole bed, and sets
// param::templateType; for strips of negatives it also fills and publishes `gaps`.
void AnalyzeTemplates(AnalysisRun& run, ResultList& results, InterframeGaps& gaps);

}  // namespace vesparol
