// The colour rules of the histogram pass, for a region on a colour page: whether it is coloured
// at all, how peaked its channel differences are, and how grainy its gray values.

#pragma once

#include "zoning/classify/histograms/histogram_peaks.h"
#include "zoning/classify/histograms/histogram_votes.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// Sets the region's colour flag and colour code, and adds the colour, texture, size and flat-gray
// votes; `gray` is the peak summary of its gray histogram.
void VoteOnColour(const ZoningState& state, RegionRecord& region, const HistogramPeakSummary& gray,
                  double squareInches, HistogramVotes& votes);

}  // namespace vesparol::zoning
