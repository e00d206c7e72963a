// Whether a region is in colour, judged by how far its three planes differ.

#pragma once

#include "imagelib/core/context.h"

namespace vesparol::imagelib {

// May set m_isColour of the region at `index`, which needs its histograms. Never clears it.
void ClassifyRegionColour(VardenmorContext& context, int index);

// The same for every region in order. One that holds a region already found colour is colour too.
void ClassifyRegionColours(VardenmorContext& context);

}  // namespace vesparol::imagelib
