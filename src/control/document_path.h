// The path for a document page. It gives exactly one region: the box of the page's content with
// its skew, or the whole bed.

#pragma once

#include <optional>

#include "control/analysis_run.h"
#include "control/result_list.h"
#include "services/point_operations.h"
#include "services/rgb_image.h"

namespace vesparol {

// Without a tone curve the image must already be toned.
void AnalyzeDocument(AnalysisRun& run, ResultList& results,
                     const std::optional<LevelTable>& tone = std::nullopt);

// The levels that the legacy zoning reads: toned, where the curve is given, with the configured
// areas filled, then brightened.
void PrepareLevelsForLegacyZoning(RgbImage& image, const std::optional<LevelTable>& tone);

}  // namespace vesparol
