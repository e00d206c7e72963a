// Makes regions of type PHOTO out of outlines and boxes.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"

namespace vesparol::imagelib {

// ---- Rewriting a region, which clears its tags. Too few points, or a box that is empty within the
// image, leave it as it is. VS_FAILED means an outline with no row in the image.

// Keeps the region's skew.
VardenmorStatus SetPolygonRegion(VardenmorRegion& region, OutlinePolygon outline, double confidence,
                                 Size image);

// The sides of `box` may come in either order, and are clipped to the image. The skew becomes 0.
void SetRectangleRegion(VardenmorRegion& region, const Box& box, double confidence, Size image);

// ---- Appending to m_regions. Such degenerate input appends nothing.

VardenmorStatus AppendPolygonRegion(VardenmorContext& context, OutlinePolygon outline,
                                    double confidence, double skewRadians, PhotoTags tags = {});
void AppendRectangleRegion(VardenmorContext& context, const Box& box, double confidence,
                           PhotoTags tags = {});

// ---- Finishing.

// Gives every region, in order, its histograms and its colour flag.
void DescribeRegions(VardenmorContext& context);

// Replaces the list by one described region of that shape, without confidence or skew.
void SetSinglePhotoRegion(VardenmorContext& context, ShapeRecord shape);

}  // namespace vesparol::imagelib
