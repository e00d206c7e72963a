// The path for a document page. It gives exactly one region: the box of the page's content with
// its skew, or the whole bed.

#pragma once

#include "control/analysis_run.h"
#include "control/result_list.h"

namespace vesparol {

// The image must already be toned.
void AnalyzeDocument(AnalysisRun& run, ResultList& results);

}  // namespace vesparol
