// The image-analysis library's entry points. Load an image with InternalizeData, run one analysis,
// and read the context's m_regions. None of them throws: running out of memory is VS_FAILED.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/image_input.h"
#include "imagelib/core/records.h"
#include "imagelib/core/status.h"
#include "imagelib/finders/photo/photo_results.h"

namespace vesparol::imagelib {

// The legacy document zoning: typed regions, the page's skew and the orientation of its text.
VardenmorStatus VardenmorPerformAnalysis(VardenmorContext& context) noexcept;

// Photo autofind: the prints on the glass, each with its own skew. The bare bed shows the gray
// levels from `bedStart` to `bedEnd`; when either is 0 they are measured along the image's border.
AutofindResult VardenmorCropToRectangle(VardenmorContext& context, int bedStart,
                                        int bedEnd) noexcept;

// After the autofind: how much what it left on the bed looks like a page. The regions stay.
DocumentScore VardenmorScoreDocumentContent(VardenmorContext& context, double limit) noexcept;

// The frames of 35 mm film in transmitted light. Mounted slides come row by row, the frames of
// strips column by column.
VardenmorStatus VardenmorFindSlides(VardenmorContext& context) noexcept;
VardenmorStatus VardenmorFindNegatives(VardenmorContext& context) noexcept;
VardenmorStatus VardenmorAnalyzePositiveStrips(VardenmorContext& context) noexcept;

// Gives the record the outline, runs and area of `box`. Its own box is the caller's to set.
VardenmorStatus VardenmorRectangularizePolygonRegionFromBBox(ShapeRecord& record, const Box& box,
                                                             Size image) noexcept;

}  // namespace vesparol::imagelib
