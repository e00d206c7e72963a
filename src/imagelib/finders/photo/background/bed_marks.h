// The passes over pixels that turn a hue map and a gray plane into the map of what is unlike the
// bed. Most of a bed is pale, hence of hue 0, and most of it has the bed's gray, so these passes
// take whole blocks of pixels at a time.

#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "imagelib/finders/photo/background/bed_colour.h"
#include "imagelib/finders/photo/background/hue_map.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// Adds one to counts[hue] for each hue.
void CountHues(std::span<const Hue> hues, std::span<int> counts);

// How often each hue of an image's hue map lies on its frame, whose corners count twice, in
// `binCount` bins of which those past the last hue stay 0.
std::vector<int> CountFrameHues(std::span<const Hue> hues, Size image, Resolution dpi,
                                int binCount);

// labels[hue] for each hue, into a span of the same length.
void LabelHues(std::span<const Hue> hues, const std::array<Label, kHueCount>& labels,
               std::span<Label> out);

// A pixel stays bed, as background, where the map says it has the bed's hue (foreground) and its
// gray lies within the bed's; all others become foreground. Both spans have the same length.
void MarkGraysUnlikeBed(std::span<Label> bedHues, std::span<const std::uint8_t> gray,
                        BedGrays grays);

}  // namespace vesparol::imagelib
