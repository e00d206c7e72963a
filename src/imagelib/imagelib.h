// The image-analysis library's entry points. Load an image with InternalizeData, run one analysis,
// and read the context's m_regions. None of them throws: running out of memory is VS_FAILED.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/image_input.h"
#include "imagelib/core/records.h"
#include "imagelib/core/status.h"

namespace vesparol::imagelib {

// The legacy document zoning: typed regions, the page's skew and the orientation of its text.
VardenmorStatus VardenmorPerformAnalysis(VardenmorContext& context) noexcept;

// Gives the record the outline, runs and area of `box`. Its own box is the caller's to set.
VardenmorStatus VardenmorRectangularizePolygonRegionFromBBox(ShapeRecord& record, const Box& box,
                                                             Size image) noexcept;

}  // namespace vesparol::imagelib
