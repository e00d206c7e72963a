// Three searches for colour that a region's overall histograms hide, for a region still judged
// gray on a colour page. Each gives a verdict only; the caller sets the region's colour flag.

#pragma once

#include <cstdint>

#include "zoning/classify/histograms/colour_difference.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// Colour in the part of the region that is not at its own gray level, judged by the rules for
// whole regions once that part has at least 50 pixels. Reads the region's own channel
// histograms, which the caller builds; no verdict without them.
bool TestColourDifferenceHistograms(const ZoningState& state, int regionIndex);

// The differences the three channel pairs share lie in [lo, hi); `outsideShare` is the share of
// difference mass outside that window and `area` the region's pixel count. Colour when the pixels
// outside the window form sizeable clusters, or lie far outside it. No verdict for a region
// below a quarter of a square inch.
bool TestColourDeviationComponents(const ZoningState& state, int regionIndex, double outsideShare,
                                   int lo, int hi, std::int64_t area);

// Colour when the pixels that deviate from the region's most common colour form clusters of a
// sixteenth of a square inch or cover a tenth of the region. `differences` are the region's
// difference histograms as SumRegionColour gives them for its present runs.
bool TestColourDeviationArea(const ZoningState& state, int regionIndex,
                             const ColourDifferenceHistograms& differences);

}  // namespace vesparol::zoning
