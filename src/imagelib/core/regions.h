// From scored components to the library's answer.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// Makes a typed region of each component, hides the junk, decides colour and squares the outlines
// to the skew. Without components the existing regions are put through the later steps.
VardenmorStatus BuildRegions(VardenmorContext& context);

// Sets m_histograms and m_area from the pixels under the region's runs.
void BuildRegionHistograms(VardenmorRegion& region, const VardenmorContext& context);

}  // namespace vesparol::imagelib
