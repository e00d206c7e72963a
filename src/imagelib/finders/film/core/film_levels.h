// In transmitted light a holder is dark, the bare lamp is bright, and film lies between. Two
// levels part the three.

#pragma once

#include <span>
#include <vector>

#include "imagelib/core/context.h"
#include "imagelib/finders/film/core/frame_format.h"

namespace vesparol::imagelib {

// The gray histogram, smoothed for the two searches.
std::vector<int> SmoothedGrayHistogram(VardenmorContext& context);

// Whether the dark level may move to a valley that lies far above the holder's peak.
enum class FarValley { kIgnored, kTaken };

// The holder is darker than this.
int FindDarkLevel(std::span<const int> histogram, FarValley farValley);

// Open light is at least as bright as this.
int FindBrightLevel(std::span<const int> histogram, int darkLevel, const FrameFormat& format);

}  // namespace vesparol::imagelib
