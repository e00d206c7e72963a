// The bare film between two negative frames shows the colour of the film base, which the driver
// needs in order to turn the negative into a positive.

#pragma once

#include <array>

#include "control/result_list.h"
#include "services/rgb_image.h"
#include "vesparol/records.h"

namespace vesparol {

using InterframeGaps = std::array<InterframeGap, kInterframeGapCount>;

// Fills one record for each column of frames, from its first narrow gap, and publishes them all in
// param::interframeGaps. The frames must come column by column, and the records be unused.
void SampleInterframeGaps(const RgbImage& linearImage, const ResultList& frames,
                          InterframeGaps& gaps);

}  // namespace vesparol
